// The folder choosers of the preview side: the program runs as root, so each is a
// read-only dialog (no rename, delete or new folder), and cancelling it chooses nothing.
#include "WidgetTestSupport.h"

#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SaveFolderChooser, EveryChooserIsAReadOnlyDialog)
{
    const int readOnly = QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog;
    struct Case {
        const char* name;
        std::function<QString()> open;
    };
    const Case cases[] = {
        {"folder of the single-file recovery",
         [] {
             CMacPreviewObj* driver = CMacPreviewObj::getInstance();
             driver->SetRecoverPath();
             return driver->GetLastRecoverPath();
         }},
        {"save folder asked by the preview",
         [] {
             CMacPreviewControl control;
             return control.GetSelectSaveDir();
         }},
    };
    for (const Case& c : cases) {
        widgettest::FileDialogSeen seen;
        widgettest::CancelNextFileDialog(&seen);
        EXPECT_EQ(c.open(), QString()) << c.name;
        ASSERT_TRUE(seen.shown) << c.name;
        EXPECT_EQ(seen.options & readOnly, readOnly) << c.name;
        EXPECT_TRUE(seen.modelReadOnly) << c.name;
        EXPECT_EQ(seen.offered, QStringList()) << c.name;
    }
}

}
