#pragma once

#include "common/TestApplication.h"

#include <QApplication>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

// Shared by the reusable-control tests: one widget application per test
// program, made on first use.
namespace widget_test {

inline void ensureApplication()
{
    test_support::ensureApplication<QApplication>("widgets-tests");
}

// A fixture whose tests may make widgets.
class WidgetTest : public ::testing::Test
{
protected:
    WidgetTest() { ensureApplication(); }
};

// Shows a top-level widget and waits until it is the active window, so that
// focus changes are delivered.
inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window, 5000);
}

} // namespace widget_test
