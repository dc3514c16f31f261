// The contacts book's own record life: what it stores, byte for byte, and what it shows.
#include "attachments/schermate/AllegaCartella.h"
#include "contacts/SchedaContatto.h"
#include "contacts/schermate/Clienti.h"
#include "validators/schermate/SegnoControllo.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>

using Campo = TSchedaContatto::Campo;

namespace {
// The question asked before a change would be lost.
const QString kUnsaved = QStringLiteral("La scheda è stata modificata. Salvare le modifiche?");
// The contacts file's name inside the test program's folder.
const QString kContacts = QStringLiteral("Contatti.pro");
const QString kNameMissing = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il nome del contatto.");

TfrmClienti *openEditor(TestProgram &program)
{
    TfrmClienti *editor = program.set().frmClienti;
    moveBetween(program.set().frmAvvio, editor);
    return editor;
}

// The text the editor holds for a record field: the 29 text controls, then the attachments.
QString shownOf(TfrmClienti *e, Campo field)
{
    // Relies on the field order: the text fields, then the file names from File01, then the
    // descriptions from Desc01; Desc is tested first because it lies highest. For example, Desc03
    // reads descriptions[2].
    if (field >= Campo::Desc01)
        return e->attachments().descriptions[field - Campo::Desc01];
    if (field >= Campo::File01)
        return e->attachments().files[field - Campo::File01];
    // Each text field's control is "txt" plus the field's name; the province combo boxes are read
    // through their current text.
    QWidget *control = e->findChild<QWidget *>(QStringLiteral("txt") + TSchedaContatto::name(field));
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    return static_cast<QLineEdit *>(control)->text();
}

TSchedaContatto recordFrom(const QByteArray &bytes)
{
    TSchedaContatto record;
    // bytes must hold at least one full record of TSchedaContatto::Size bytes.
    std::memcpy(record.data(), bytes.constData(), TSchedaContatto::Size);
    return record;
}

QByteArray bytesOf(const TSchedaContatto &record) { return QByteArray(record.data(), TSchedaContatto::Size); }

// A full contact with accents, every field at work.
TSchedaContatto fullContact()
{
    TSchedaContatto r;
    // Every field before the flag gets "è" and its own name, so each holds different text with a
    // non-ASCII letter.
    for (int f = 0; f < Campo::Ricontatta; ++f)
        r.setText(Campo(f), QStringLiteral("è%1").arg(TSchedaContatto::name(Campo(f))));
    // Fields with shape rules then get values of the right form: province codes, sex, postcode,
    // card, partita IVA, IBAN and tax code.
    r.setText(Campo::Cliente, QStringLiteral("Niccolò Müller"));
    r.setText(Campo::ProvNasc, QStringLiteral("MI"));
    r.setText(Campo::ProvRes, QStringLiteral("RM"));
    r.setText(Campo::Sesso, QStringLiteral("M"));
    r.setText(Campo::CapRes, QStringLiteral("20121"));
    r.setText(Campo::Carta, QStringLiteral("4111111111111111"));
    r.setText(Campo::PartitaIva, QStringLiteral("01234567890"));
    r.setText(Campo::Iban, QStringLiteral("IT60X0542811101000000123456"));
    r.setText(Campo::CodFisc, QStringLiteral("RSSMRA80A01H501U"));
    r.setRicontatta(true);
    r.setText(Campo::File01, QStringLiteral("contratto.pdf"));
    r.setText(Campo::Desc03, QStringLiteral("Carta d'identità"));
    return r;
}
}

class TestClienti : public QObject
{
    Q_OBJECT
private slots:
    // Every field comes back as stored, and saving it unchanged writes the same bytes.
    void aContactShowsAndSavesBackUnchanged()
    {
        TestProgram program;
        const TSchedaContatto stored = fullContact();
        // An empty record comes first, so cmdUltimo shows the second record and the position shows
        // "2".
        program.writeFile(kContacts, bytesOf(TSchedaContatto()) + bytesOf(stored));
        TfrmClienti *editor = openEditor(program);
        pressControl(editor, "cmdUltimo");

        for (int f = 0; f < TSchedaContatto::NumeroCampi; ++f)
            if (f != Campo::Ricontatta)
                QCOMPARE(shownOf(editor, Campo(f)), stored.text(Campo(f)));
        QVERIFY(editor->chkRicontatta->isChecked());
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
        pressControl(editor, "cmdSalva");
        // Saving unchanged rewrites the second record in place; both records read back byte for
        // byte.
        QCOMPARE(program.readFile(kContacts), bytesOf(TSchedaContatto()) + bytesOf(stored));
    }

    // A length byte above the field's capacity (a damaged or foreign file) shows the field's
    // own bytes only, and Save writes the field back whole and well-formed.
    void anOverlongLengthByteReadsTheFieldOnly()
    {
        TestProgram program;
        QByteArray record = bytesOf(fullContact());
        // at is where the Sesso field starts: its length byte, then its one character.
        const int at = TSchedaContatto::offset(Campo::Sesso);
        record[at] = char(0xFF);
        record[at + 1] = 'F';
        program.writeFile(kContacts, record);
        TfrmClienti *editor = openEditor(program);
        pressControl(editor, "cmdPrimo");
        // With the length byte at 0xFF, only the field's own character is shown, and the next
        // field is read intact.
        QCOMPARE(editor->txtSesso->text(), QStringLiteral("F"));
        QCOMPARE(editor->txtRecapito->text(), fullContact().text(Campo::Recapito));
        pressControl(editor, "cmdSalva");
        // Save writes a length byte of 1 followed by F.
        QCOMPARE(program.readFile(kContacts).mid(at, 2), QByteArray("\x01"
                                                                    "F",
                                                                    2));
    }

    // What the user types is stored as Windows-1252 behind a length byte, trimmed; the flag as
    // exactly "Sì" or "No".
    void aTypedContactIsStoredByteForByte_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QByteArray>("flag");
        QTest::newRow("to recontact") << true << QByteArray("\x02\x53\xEC", 3);
        QTest::newRow("not to recontact") << false << QByteArray("\x02\x4E\x6F", 3);
    }
    void aTypedContactIsStoredByteForByte()
    {
        QFETCH(bool, ticked);
        QFETCH(QByteArray, flag);
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        // The name is trimmed to 11 characters; Ż has no Windows-1252 form and is stored as '?'.
        editor->txtCliente->setText(QStringLiteral("  Niccolò Żak  "));
        editor->txtNote->setText(QStringLiteral("Già sentito, €"));
        editor->chkRicontatta->setChecked(ticked);
        pressControl(editor, "cmdSalva");

        const QByteArray file = program.readFile(kContacts);
        QCOMPARE(file.size(), TSchedaContatto::Size);
        // 13 bytes: the length byte 0x0B for 11 characters, the 11 characters, and a zero byte
        // after them.
        QCOMPARE(file.mid(TSchedaContatto::offset(Campo::Cliente), 13), QByteArray("\x0BNiccol\xF2 ?ak\0", 13));
        // "Già sentito, €" is 14 characters, hence the length byte 0x0E; € is stored as its single
        // Windows-1252 byte.
        QCOMPARE(file.mid(TSchedaContatto::offset(Campo::Note), 15), QByteArray("\x0EGi\xE0 sentito, \x80", 15));
        QCOMPARE(file.mid(TSchedaContatto::offset(Campo::Ricontatta), 3), flag);
        // An untouched field is stored with a zero length byte.
        QCOMPARE(file.at(TSchedaContatto::offset(Campo::Email)), '\0');
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{
                     {BoxKind::Information, QStringLiteral("La scheda corrente è stata inserita in archivio.")}}));
    }

    void aContactNeedsAName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        // A name of blanks and a tab counts as missing, like an empty one.
        QTest::newRow("blanks") << "  \t ";
    }
    void aContactNeedsAName()
    {
        QFETCH(QString, name);
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        editor->txtCliente->setText(name);
        editor->txtNote->setText(QStringLiteral("da chiamare"));
        editor->txtNote->setFocus();
        pressControl(editor, "cmdSalva");
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Warning, kNameMissing}}));
        // The focus is moved to the name field after the warning.
        QCOMPARE(QApplication::focusWidget(), editor->txtCliente);
        // No file is created and no position is shown.
        QVERIFY(!QFile::exists(program.path(kContacts)));
        QCOMPARE(editor->lblPosizione->text(), QString());
    }

    // Leaving a code marks beside it whether it passes its check, for the eye and for a screen
    // reader; typing again takes the mark away until the field is left, and a wrong code is
    // still saved.
    void leavingACodeMarksItsCheck()
    {
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        typeText(editor->txtCliente, QStringLiteral("Rossi Mario"));
        editor->txtCodFisc->setFocus();
        // This code fails its check; the mark stays hidden while the field has the focus.
        typeText(editor->txtCodFisc, QStringLiteral("RSSMRA85T10A562T"));
        QVERIFY(!editor->sgnCodFisc->isVisible());  // not while typing
        QTest::keyClick(editor->txtCodFisc, Qt::Key_Tab);
        QVERIFY(editor->sgnCodFisc->isVisible());
        QCOMPARE(editor->sgnCodFisc->accessibleName(), QStringLiteral("Codice fiscale errato"));

        editor->txtCodFisc->setFocus();
        // One backspace hides the mark at once; typing S in place of the last letter gives a code
        // that passes once the field is left.
        QTest::keyClick(editor->txtCodFisc, Qt::Key_Backspace);
        QVERIFY(!editor->sgnCodFisc->isVisible());
        typeText(editor->txtCodFisc, QStringLiteral("S"));
        QTest::keyClick(editor->txtCodFisc, Qt::Key_Tab);
        QCOMPARE(editor->sgnCodFisc->accessibleName(), QStringLiteral("Codice fiscale valido"));

        editor->txtIban->setFocus();
        // A typed IBAN that fails its check is marked as wrong when the field is left.
        typeText(editor->txtIban, QStringLiteral("IT60X0542811101000000123457"));
        QTest::keyClick(editor->txtIban, Qt::Key_Tab);
        QCOMPARE(editor->sgnIban->accessibleName(), QStringLiteral("IBAN errato"));
        QVERIFY(!editor->sgnPartitaIva->isVisible());  // an empty field has no mark
        // Save still stores the contact despite the wrong IBAN, and shows only the information
        // box.
        pressControl(editor, "cmdSalva");
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{
                     {BoxKind::Information, QStringLiteral("La scheda corrente è stata inserita in archivio.")}}));

        // A contact shown is marked at once; an empty code takes the mark away.
        pressControl(editor, "cmdNuovo");
        // New clears the IBAN, so its mark is hidden; showing the saved contact marks it again
        // without the field being left.
        QVERIFY(!editor->sgnIban->isVisible());
        pressControl(editor, "cmdPrimo");
        QCOMPARE(editor->sgnIban->accessibleName(), QStringLiteral("IBAN errato"));
        QVERIFY(editor->sgnIban->isVisible());
    }

    // A stored flag that is neither "Sì" nor "No" leaves the box as the previous contact left it.
    void anOddFlagLeavesTheBoxAlone_data()
    {
        QTest::addColumn<QByteArray>("flag");  // the stored field, length byte included
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("Sì") << QByteArray("\x02\x53\xEC", 3) << false << true;
        QTest::newRow("No") << QByteArray("\x02\x4E\x6F", 3) << true << false;
        // Only the exact stored texts set the box: a lower-case first letter, an empty field or
        // "SI" leave it as before.
        QTest::newRow("sì, lower case, ticked stays") << QByteArray("\x02\x73\xEC", 3) << true << true;
        QTest::newRow("empty, unticked stays") << QByteArray("\x00\x00\x00", 3) << false << false;
        QTest::newRow("SI, ticked stays") << QByteArray("\x02SI", 3) << true << true;
    }
    void anOddFlagLeavesTheBoxAlone()
    {
        QFETCH(QByteArray, flag);
        QFETCH(bool, before);
        QFETCH(bool, after);
        TestProgram program;
        QByteArray record = bytesOf(fullContact());
        record.replace(TSchedaContatto::offset(Campo::Ricontatta), 3, flag);
        program.writeFile(kContacts, record);
        TfrmClienti *editor = openEditor(program);
        editor->chkRicontatta->setChecked(before);
        // Ticking the box counts as an unsaved change, so browsing asks; No lets the browse go on.
        MessageRecorder::queueAnswer(RispostaDomanda::No);  // the box ticked is not saved
        pressControl(editor, "cmdPrimo");
        QCOMPARE(editor->chkRicontatta->isChecked(), after);
    }

    // New, and every showing of the screen, start from an empty contact; the hint strip stays.
    void newAndShowingClearTheContact()
    {
        TestProgram program;
        program.writeFile(kContacts, bytesOf(fullContact()));
        TfrmClienti *editor = openEditor(program);
        // Both routes are checked in turn on the same editor: New, and Esci followed by reopening
        // from the start screen's contacts image.
        for (const char *how : {"cmdNuovo", "main menu"}) {
            pressControl(editor, "cmdPrimo");
            // Choosing a province makes the contact changed, so each route asks once and No lets
            // it go on; two questions in all.
            editor->txtProvRes->setCurrentIndex(3);
            MessageRecorder::queueAnswer(RispostaDomanda::No);
            if (QByteArray(how) == "cmdNuovo") {
                pressControl(editor, "cmdNuovo");
            } else {
                pressControl(editor, "cmdEsci");
                QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
                pressControl(program.set().frmAvvio, "imgContatti");
                QCOMPARE(visibleLongLivedScreen(program.set()), static_cast<QWidget *>(editor));
            }
            for (int f = 0; f < TSchedaContatto::NumeroCampi; ++f)
                if (f != Campo::Ricontatta)
                    QCOMPARE(shownOf(editor, Campo(f)), QString());
            QVERIFY(!editor->chkRicontatta->isChecked());
            // The province lists are also left with no current item.
            QCOMPARE(editor->txtProvNasc->currentIndex(), -1);
            QCOMPARE(editor->txtProvRes->currentIndex(), -1);
            QCOMPARE(editor->lblPosizione->text(), QString());
        }
        const ShownBox asked{BoxKind::Question, kUnsaved};
        QCOMPARE(program.boxes(), (QList<ShownBox>{asked, asked}));
    }

    // Browsing after typing asks; No drops what was typed without saving it.
    void browsingDropsUnsavedEdits()
    {
        TestProgram program;
        TSchedaContatto second = fullContact();
        second.setText(Campo::Cliente, QStringLiteral("Secondo"));
        TSchedaContatto third = fullContact();
        third.setText(Campo::Cliente, QStringLiteral("Terzo"));
        // Three records, so after the first and second the next one is the third, at position 3.
        const QByteArray file = bytesOf(fullContact()) + bytesOf(second) + bytesOf(third);
        program.writeFile(kContacts, file);
        TfrmClienti *editor = openEditor(program);
        pressControl(editor, "cmdPrimo");
        pressControl(editor, "cmdAvanti");
        editor->txtCliente->setText(QStringLiteral("Cambiato"));
        MessageRecorder::queueAnswer(RispostaDomanda::No);
        pressControl(editor, "cmdAvanti");
        QCOMPARE(editor->txtCliente->text(), QStringLiteral("Terzo"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("3"));
        // No means the typed name is never written; the file is unchanged.
        QCOMPARE(program.readFile(kContacts), file);
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Question, kUnsaved}}));
    }

    // The contacts file disappeared between two actions: the next Save starts a new file.
    void aVanishedFileComesBackWithTheNextSave()
    {
        TestProgram program;
        program.writeFile(kContacts, bytesOf(fullContact()) + bytesOf(fullContact()));
        TfrmClienti *editor = openEditor(program);
        pressControl(editor, "cmdUltimo");
        // The file goes away while the editor is still on the second record.
        QVERIFY(QFile::remove(program.path(kContacts)));
        pressControl(editor, "cmdNuovo");
        editor->txtCliente->setText(QStringLiteral("Nuovo"));
        pressControl(editor, "cmdSalva");
        // The save becomes the first record of a new file.
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(recordFrom(program.readFile(kContacts)).text(Campo::Cliente), QStringLiteral("Nuovo"));
        // The new file must give no read or write rights to group or others.
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                            | QFileDevice::WriteOther;
        QCOMPARE(QFile(program.path(kContacts)).permissions() & others, QFileDevice::Permissions());
    }

    // The attachments screen works on the editor's labels; they reach the file with Save.
    void attachmentsGoThroughTheAttachmentsScreen()
    {
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        editor->txtCliente->setText(QStringLiteral("Rossi"));
        // files[1] is the second attachment; its surrounding blanks are dropped by the time the
        // attachments screen shows it.
        editor->attachments().files[1] = QStringLiteral(" vecchio.pdf ");
        editor->attachments().descriptions[1] = QStringLiteral("Vecchio");
        QString shownFile;
        ModalSeam::push([&](QDialog *dialog) {
            auto *screen = static_cast<TfrmAllegaCartella *>(dialog);
            shownFile = screen->txtFile02->text();
            // The description typed with blanks is stored trimmed once Apply closes the screen.
            screen->txtDesc01->setText(QStringLiteral(" Contratto "));
            pointerClick(screen->btnApplica);
        });
        pressControl(editor, "cmdFile");
        QCOMPARE(program.dialogs(), QStringList{"TfrmAllegaCartella"});
        QCOMPARE(shownFile, QStringLiteral("vecchio.pdf"));
        QCOMPARE(editor->attachments().descriptions[0], QStringLiteral("Contratto"));
        QCOMPARE(editor->attachments().files[1], QStringLiteral("vecchio.pdf"));
        // The attachments screen changes only the editor's copy; the contacts file is written only
        // by Save.
        QVERIFY(!QFile::exists(program.path(kContacts)));  // only Save writes

        pressControl(editor, "cmdSalva");
        const TSchedaContatto saved = recordFrom(program.readFile(kContacts));
        // Save stores both the changed first description and the second attachment's file and
        // description.
        QCOMPARE(saved.text(Campo::Desc01), QStringLiteral("Contratto"));
        QCOMPARE(saved.text(Campo::File02), QStringLiteral("vecchio.pdf"));
        QCOMPARE(saved.text(Campo::Desc02), QStringLiteral("Vecchio"));
    }

    void exitReturnsToTheMainMenuWithoutSaving()
    {
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        editor->txtCliente->setText(QStringLiteral("non salvato"));
        // Answering No to the unsaved-changes question leaves without saving; no contacts file is
        // created.
        MessageRecorder::queueAnswer(RispostaDomanda::No);
        pressControl(editor, "cmdEsci");
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Question, kUnsaved}}));
        QVERIFY(!QFile::exists(program.path(kContacts)));
    }
};

QTEST_MAIN(TestClienti)
#include "tst_Clienti.moc"
