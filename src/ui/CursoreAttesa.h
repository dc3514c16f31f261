#pragma once
// The wait cursor over every window of the program while a check that takes a moment runs (a
// protected folder's password stretched into its key takes about half a second); the usual
// cursor comes back however the check ends, before anything is said to the user.
#include <QApplication>

class CursoreAttesa
{
public:
    CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
    CursoreAttesa(const CursoreAttesa &) = delete;
    CursoreAttesa &operator=(const CursoreAttesa &) = delete;
};

// The result of check, worked out under the wait cursor.
template <class Check> auto underWaitCursor(Check &&check)
{
    const CursoreAttesa waiting;
    return check();
}
