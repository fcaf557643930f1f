// The product's fixed facts that the menus, the About box and the update check share:
// its version, its web addresses and the helper applications that ship beside it.
#ifndef FENNICK_APP_MAINWINDOW_PRODUCTINFO_H
#define FENNICK_APP_MAINWINDOW_PRODUCTINFO_H

namespace ProductInfo {

// The version the About box shows and the update check compares against.
constexpr const char* kVersion = "4.0.0";
// The product id the update service knows this program by.
constexpr const char* kProductId = "p18";

// The product's web site; its pages are this address followed by a path.
constexpr const char* kSite = "https://www.ostrel.com";
constexpr const char* kGuidePage = "/guide/";
constexpr const char* kReviewsPage = "/reviews/";
constexpr const char* kFaqPage = "/support/product-faq/";
constexpr const char* kContactPage = "/contact-us/";
constexpr const char* kSupportPage = "/support/";
constexpr const char* kThankYouPage = "/thankyou/install-data-recovery-mac/";
constexpr const char* kHomePage = "https://www.ostrel.com/fennick/";
constexpr const char* kFacebookPage = "https://www.facebook.com/ostrelsoftware";
constexpr const char* kTwitterPage = "https://twitter.com/ostrelsoftware";

constexpr const char* kSupportMail = "support@ostrel.com";
constexpr const char* kFeedbackMail = "feedback@ostrel.com";

// Helper applications, as bundles beside the program's executable.
constexpr const char* kFeedbackBundle = "Ostrel Feedback.app";
constexpr const char* kCrashReportBundle = "Ostrel Crash Reporter.app";

// The settings file beside the executable that holds the token both helper
// applications expect as their fourth argument (group "Report", key "Token").
constexpr const char* kReportSettingsFile = "report.ini";

}  // namespace ProductInfo

#endif
