#include "records/TextFile.h"

#include "text/TextHelpers.h"

namespace {
// Counts, over a text that may come in pieces, the characters beyond ASCII that are well-formed
// UTF-8 and the bytes that belong to none.
class ContaUtf8
{
public:
    void aggiungi(QByteArrayView pezzo)
    {
        for (const char c : pezzo) {
            const auto b = static_cast<unsigned char>(c);
            if (m_attesi > 0) {
                if (b >= m_minimo && b <= m_massimo) {
                    m_minimo = 0x80;
                    m_massimo = 0xBF;
                    ++m_letti;
                    if (--m_attesi == 0)
                        ++validi;
                    continue;
                }
                interrotto();  // and b is read anew
            }
            if (b >= 0x80)
                inizia(b);
        }
    }
    // The end of the text: a character it cuts short is no text.
    void fine()
    {
        if (m_attesi > 0)
            interrotto();
    }

    qint64 validi = 0;
    qint64 invalidi = 0;

private:
    // How many bytes follow each first byte, and the range of the second one that leaves out
    // overlong forms, surrogates and values beyond U+10FFFF.
    void inizia(unsigned char b)
    {
        m_letti = 1;
        m_minimo = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
        m_massimo = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
        m_attesi = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
        if (m_attesi == 0)
            ++invalidi;
    }
    void interrotto()
    {
        invalidi += m_letti;
        m_attesi = 0;
    }

    int m_attesi = 0;
    int m_letti = 0;
    unsigned char m_minimo = 0x80, m_massimo = 0xBF;
};
}

bool utf8Valido(QByteArrayView testo)
{
    ContaUtf8 conta;
    conta.aggiungi(testo);
    conta.fine();
    return conta.invalidi == 0;
}

void TextFile::riconosci(const std::function<void()> &passo)
{
    const QByteArrayView inizio = leggi();
    const auto segno = [&](Codifica codifica, QByteArrayView byte) {
        if (!inizio.startsWith(byte))
            return false;
        m_codifica = codifica;
        m_segno = byte.size();
        return true;
    };
    if (segno(Codifica::Utf8, "\xEF\xBB\xBF") || segno(Codifica::Utf16LE, "\xFF\xFE")
        || segno(Codifica::Utf16BE, "\xFE\xFF"))
        return;
    ContaUtf8 conta;
    for (QByteArrayView pezzo = inizio; !pezzo.isEmpty(); pezzo = leggi()) {
        conta.aggiungi(pezzo);
        passo();
    }
    conta.fine();
    m_codifica = conta.validi >= conta.invalidi ? Codifica::Utf8 : Codifica::Windows1252;
}

// Reads the text with one separator from its first character, telling each row, and passo
// after each piece; the line of a quoted value never closed, else 0.
int scorri(TextFile &testo, char separatore, const CsvReader::Ricevi &ricevi, const std::function<void()> &passo)
{
    if (!testo.daCapo())
        return 0;
    CsvReader lettore(separatore, ricevi);
    for (QByteArrayView pezzo = testo.prossimo(); !pezzo.isEmpty(); pezzo = testo.prossimo()) {
        if (!lettore.aggiungi(pezzo))
            return 0;
        passo();
    }
    return lettore.fine();
}

QString testoIn(QByteArrayView byte, Codifica codifica)
{
    return codifica == Codifica::Windows1252 ? fromWindows1252(byte.data(), byte.size()) : QString::fromUtf8(byte);
}

QStringList nomi(const CsvRow &riga, Codifica codifica)
{
    QStringList nomi;
    for (qsizetype i = 0; i < riga.campi(); ++i)
        nomi.append(testoIn(riga.campo(i), codifica));
    return nomi;
}
