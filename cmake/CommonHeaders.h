// The headers that most files of a target parse, compiled once per target and read
// ready-made by each of its files. What a target cannot see (Qt's widgets in a target
// that does not link them, GoogleTest outside the tests) is left out by itself.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if __has_include(<QtCore/QObject>)
#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#endif
#if __has_include(<QtGui/QPainter>)
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#endif
#if __has_include(<QtWidgets/QWidget>)
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#endif

#ifdef FENNICK_PCH_TESTS
#include <gtest/gtest.h>
#if __has_include(<QtTest/QTest>)
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#endif
#endif
