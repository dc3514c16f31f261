// The general error report: a slot's work that fails shows an error box with the failure's own
// text over its screen, the action stops there, and the program goes on.
#include "archives/schermate/CreaArchivio.h"
#include "folder/ProgramFolder.h"
#include "shell/schermate/Applicazione.h"
#include "support/TestSupport.h"
#include "ui/FolderOf.h"
#include "ui/Artwork.h"
#include "ui/Guarded.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

class TestApplicazione : public QObject
{
    Q_OBJECT
private slots:
    void aFailingSlotShowsItsTextAndTheProgramGoesOn_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the program's failure") << true << QStringLiteral("Impossibile scrivere: disco pieno");
        QTest::newRow("anything else") << false << QStringLiteral("Errore imprevisto.");
    }
    void aFailingSlotShowsItsTextAndTheProgramGoesOn()
    {
        QFETCH(bool, known);
        QFETCH(QString, shown);
        TestProgram program(false);
        QPushButton button(QStringLiteral("Prova"));
        int clicks = 0, finished = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            guarded(&button, [&] {
                if (++clicks == 1) {
                    if (known)
                        throw std::runtime_error("Impossibile scrivere: disco pieno");
                    throw 42;
                }
                ++finished;
            });
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        pointerClick(&button);
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Error, shown}}));
        QCOMPARE(finished, 0);

        // The event loop and the button still work after the failure.
        pointerClick(&button);
        QCOMPARE(clicks, 2);
        QCOMPARE(finished, 1);
        QCOMPARE(program.boxes().size(), 1);
    }

    void archiveThatCannotBeCreatedIsReportedAndNothingIsMade()
    {
        TestProgram program;
        // A regular file where the program folder should be: nothing can be created in it.
        program.writeFile(QStringLiteral("non-una-cartella"), "x");
        ProgramFolder unusable(program.path(QStringLiteral("non-una-cartella")));
        auto *screen = program.set().frmCreaArchivio.get();
        handFolder(screen, unusable);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        typeText(screen->txtFile, QStringLiteral("Famiglia"));

        pointerClick(screen->btnApplica);

        QCOMPARE(program.boxes().size(), 1);
        QCOMPARE(program.boxes().first().kind, BoxKind::Error);
        QVERIFY(program.boxes().first().text.contains(QStringLiteral("Famiglia.vlt")));
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->txtFile->text(), QStringLiteral("Famiglia"));
        QVERIFY(!QFileInfo::exists(unusable.path() + QStringLiteral("Famiglia.vlt")));
    }
};

int main(int argc, char **argv)
{
    Applicazione app(argc, argv);
    TestApplicazione test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Applicazione.moc"
