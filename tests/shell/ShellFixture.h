#pragma once
// Helpers shared by the shell tests: the credentials file, a file-size limit and the Tab order.
#include "CredenzialiFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Presses Tab from the first widget on and checks the focus visits the others in order and
// comes back to the first. The window must be active.
inline void checkTabOrder(const QList<QWidget *> &order)
{
    order.first()->setFocus();
    for (qsizetype i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order.at(i % order.size()));
    }
}
