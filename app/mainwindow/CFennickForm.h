// The main window's form: the title bar above the main area that hosts the pages.
#ifndef FENNICK_APP_MAINWINDOW_CFENNICKFORM_H
#define FENNICK_APP_MAINWINDOW_CFENNICKFORM_H

#include "KpStyleButton.h"
#include "KpStyleWidget.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

class Ui_CFennickClass {
public:
    QWidget* centralWidget = nullptr;
    KpStyleWidget* widgetTitle = nullptr;
    KpStyleButton* btnClose = nullptr;
    KpStyleButton* btnMin = nullptr;
    KpStyleButton* btnZoom = nullptr;
    QPushButton* btnHome = nullptr;
    QFrame* line_2 = nullptr;
    QLabel* label_Title = nullptr;
    QLabel* label_img = nullptr;
    QLabel* label_Title2 = nullptr;
    KpStyleButton* btnTools = nullptr;
    QWidget* widgetMain = nullptr;
    QFrame* line = nullptr;

    void setupUi(QMainWindow* window)
    {
        window->setObjectName(QStringLiteral("CFennickClass"));
        window->resize(1120, 700);
        centralWidget = new QWidget(window);
        centralWidget->setObjectName(QStringLiteral("centralWidget"));
        auto* column = new QVBoxLayout(centralWidget);
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);

        widgetTitle = new KpStyleWidget(centralWidget);
        widgetTitle->setObjectName(QStringLiteral("widgetTitle"));
        widgetTitle->setFixedHeight(40);
        QFont titleFont(QStringLiteral("Segoe UI"), 10);
        titleFont.setBold(true);
        widgetTitle->setFont(titleFont);
        widgetTitle->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
        auto* row = new QHBoxLayout(widgetTitle);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(8);
        auto smallButton = [this](const char* name) {
            auto* button = new KpStyleButton(widgetTitle);
            button->setObjectName(QString::fromLatin1(name));
            button->setFixedSize(12, 12);
            button->setFlat(true);
            return button;
        };
        btnClose = smallButton("btnClose");
        btnMin = smallButton("btnMin");
        btnZoom = smallButton("btnZoom");
        row->addWidget(btnClose);
        row->addWidget(btnMin);
        row->addWidget(btnZoom);
        row->addSpacing(12);
        btnHome = new QPushButton(widgetTitle);
        btnHome->setObjectName(QStringLiteral("btnHome"));
        btnHome->setFixedSize(34, 34);
        row->addWidget(btnHome);
        line_2 = new QFrame(widgetTitle);
        line_2->setObjectName(QStringLiteral("line_2"));
        line_2->setFixedSize(1, 22);
        line_2->setFrameShape(QFrame::VLine);
        row->addWidget(line_2);
        label_Title = new QLabel(widgetTitle);
        label_Title->setObjectName(QStringLiteral("label_Title"));
        row->addWidget(label_Title);
        label_img = new QLabel(widgetTitle);
        label_img->setObjectName(QStringLiteral("label_img"));
        label_img->setFixedSize(34, 34);
        row->addWidget(label_img);
        label_Title2 = new QLabel(widgetTitle);
        label_Title2->setObjectName(QStringLiteral("label_Title2"));
        row->addWidget(label_Title2);
        row->addStretch(1);
        btnTools = new KpStyleButton(widgetTitle);
        btnTools->setObjectName(QStringLiteral("btnTools"));
        btnTools->setFixedSize(20, 20);
        row->addWidget(btnTools);
        column->addWidget(widgetTitle);

        widgetMain = new QWidget(centralWidget);
        widgetMain->setObjectName(QStringLiteral("widgetMain"));
        line = new QFrame(widgetMain);
        line->setObjectName(QStringLiteral("line"));
        line->setGeometry(0, 0, 1120, 1);
        column->addWidget(widgetMain, 1);

        window->setCentralWidget(centralWidget);
        retranslateUi(window);
    }

    void retranslateUi(QMainWindow* window)
    {
        window->setWindowTitle(QCoreApplication::translate("CFennickClass", "Ostrel Fennick"));
    }
};

#endif
