#pragma once
// What a seam keeps while tests stand in for a modal window, a dialog or another program:
// whether it records, what would have been shown, and the answers queued for the next ones.
#include <QList>
#include <QQueue>

template <class Shown, class Answer = bool> struct SeamRecord
{
    bool recording = false;
    QList<Shown> shown;
    QQueue<Answer> answers;

    void start()
    {
        recording = true;
        shown.clear();
        answers.clear();
    }
    void stop()
    {
        recording = false;
        shown.clear();
        answers.clear();
    }
    // The next queued answer, or `none` when the test queued none.
    Answer next(const Answer &none = Answer()) { return answers.isEmpty() ? none : answers.dequeue(); }
};
