// What TMisc::Open hands to the desktop: the enclosing double quotes of a Windows-style
// command text are dropped, a local path becomes a file URL, addresses stay addresses.
#include "ui/OpenURL.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

// Each URL handed to its slot is appended, so comparing the whole list checks both which targets
// were opened and how many times.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Cleared by each test before it calls Open; nothing else clears it.
    QList<QUrl> urls;
public slots:
    // The handlers are registered with the method name "open", so this slot must keep that name.
    void open(const QUrl &url) { urls.append(url); }
};

class TestOpenURL : public QObject
{
    Q_OBJECT
private:
    UrlCatcher m_catcher;

private slots:
    void initTestCase()
    {
        // Registered handlers receive the URL instead of a program being started.
        for (const char *scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_catcher, "open");
    }
    void cleanupTestCase()
    {
        // Unregistered so no handler still points at m_catcher once the test object is gone.
        for (const char *scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void handsTheRightTarget_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QUrl>("url");
        // The quotes are dropped and the space stays part of the file name.
        QTest::newRow("quoted local path with spaces") << "\"/home/anna/Chiavaro/Guida utente.pdf\""
                                                       << QUrl::fromLocalFile("/home/anna/Chiavaro/Guida utente.pdf");
        QTest::newRow("bare local path") << "/tmp/Contatti.xls" << QUrl::fromLocalFile("/tmp/Contatti.xls");
        QTest::newRow("web address") << "https://www.example.com/accesso" << QUrl("https://www.example.com/accesso");
        // TolerantMode percent-encodes the raw spaces, which gives what QUrl makes from the
        // unquoted text.
        QTest::newRow("quoted mailto with unencoded spaces")
            << "\"mailto:anna@example.com?subject=Software Chiavaro&body=Salve, grazie\""
            << QUrl("mailto:anna@example.com?subject=Software Chiavaro&body=Salve, grazie", QUrl::TolerantMode);
        // With the quotes dropped, "mailto:" is not empty, so one URL is opened.
        QTest::newRow("quoted empty mailto") << "\"mailto:\"" << QUrl("mailto:");
    }
    void handsTheRightTarget()
    {
        QFETCH(QString, command);
        QFETCH(QUrl, url);
        m_catcher.urls.clear();
        TMisc::Open(command);
        // Exactly one URL: neither nothing nor a duplicate.
        QCOMPARE(m_catcher.urls, QList<QUrl>{url});
    }

    void emptyTextOpensNothing()
    {
        m_catcher.urls.clear();
        TMisc::Open(QString());
        // Two quotes strip to empty text, which opens nothing, the same as a null string.
        TMisc::Open(QStringLiteral("\"\""));
        QVERIFY(m_catcher.urls.isEmpty());
    }
};

QTEST_MAIN(TestOpenURL)
#include "tst_OpenURL.moc"
