// The calendar's day notes: a note that can be edited is saved back as it was read.
#include "fuzzsupport.h"

#include "tools/daynotes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::winFileWith(fuzz::bytes(data, size), QStringLiteral("30-10-2013.txt"));
    const QByteArray input = fuzz::bytes(data, size);
    const daynotes::Note note = daynotes::loadNote(path);
    FUZZ_CHECK(note.kind != daynotes::Note::Missing && note.kind != daynotes::Note::Unreadable);
    if (note.kind != daynotes::Note::Text)
        return 0;
    // An editable note shows every byte as a character: none was replaced on reading, so
    // saving it unchanged changes no letter.
    FUZZ_CHECK(!note.text.contains(QChar::ReplacementCharacter) || input.contains("\xEF\xBF\xBD")
               || input.contains("\xFD\xFF") || input.contains("\xFF\xFD"));
    const QString again = QStringLiteral("C:\\fuzz\\31-10-2013.txt");
    FUZZ_CHECK(daynotes::saveNote(again, note.text, note.encoding));
    const daynotes::Note back = daynotes::loadNote(again);
    FUZZ_CHECK(back.kind == daynotes::Note::Text);
    FUZZ_CHECK(back.encoding == note.encoding);
    FUZZ_CHECK(back.text == note.text);

    // A typed note that may be saved comes back as typed, its CR LF and CR as line breaks.
    const QString typed = QString::fromUtf8(input);
    if (platform::textReadsBackSame(typed)) {
        FUZZ_CHECK(daynotes::saveNote(again, typed));
        const daynotes::Note saved = daynotes::loadNote(again);
        FUZZ_CHECK(saved.kind == daynotes::Note::Text);
        QString expected = typed;
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        FUZZ_CHECK(saved.text == expected);
    }
    return 0;
}
