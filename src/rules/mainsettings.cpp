/*
 * Reads and writes the main settings as one value per line, with each field's line index fixed in
 * both directions. fromLines reads each index through LineReader, which changes a field only when
 * its line exists and parses within its range. It then applies the standard layout when opstart is
 * 0. toLines writes the fields back in the same order, using the matching escaped text, number and
 * flag forms.
 */
#include "mainsettings.h"

#include "platform/textfile.h"

namespace {

// Keeps a reference to the caller's lines, so it must not outlive them; fromLines uses it only as
// a local.
class LineReader
{
public:
    explicit LineReader(const QStringList &lines) : m_lines(lines) {}

    void text(int i, QString &out) const
    {
        // Text lines are stored escaped, so the value is unescaped here, matching t in toLines.
        if (i < m_lines.size())
            out = platform::unescapeLineValue(m_lines.at(i));
    }
    void number(int i, int &out, int min, int max) const
    {
        if (i >= m_lines.size())
            return;
        bool ok = false;
        const int v = m_lines.at(i).trimmed().toInt(&ok);
        if (ok && v >= min && v <= max)
            out = v;
    }
    void flag(int i, bool &out) const
    {
        if (i >= m_lines.size())
            return;
        const QString v = m_lines.at(i).trimmed();
        // Anything but exactly 1 or 0, such as "true", leaves the flag unchanged.
        if (v == QLatin1String("1"))
            out = true;
        else if (v == QLatin1String("0"))
            out = false;
    }

private:
    const QStringList &m_lines;
};

QString t(const QString &v) { return platform::escapeLineValue(v); }
QString b(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }
QString n(int v) { return QString::number(v); }

// A bound used for sizes, positions and indexes that have no smaller limit of their own.
constexpr int kBig = 100000;
constexpr int kMaxGridCells = 999;

} // namespace

MainSettings MainSettings::fromLines(const QStringList &lines)
{
    MainSettings s;
    const LineReader r(lines);
    r.text(0, s.designName);
    // A first line that is present but blank also gives the default design name.
    if (s.designName.trimmed().isEmpty())
        s.designName = QStringLiteral("Sky");
    r.number(1, s.opstart, 0, 1);
    r.number(2, s.height, 100, kBig);
    r.flag(3, s.leftPanel);
    r.flag(4, s.rightPanel);
    r.number(5, s.width, 100, kBig);
    r.number(6, s.left, -kBig, kBig);
    r.number(7, s.top, -kBig, kBig);
    r.number(8, s.rightPage, 0, 7);
    r.number(9, s.leftPage, 0, 4);
    r.number(10, s.LastStrukturNo, 0, 3);
    r.flag(11, s.medtagPrivat);
    r.flag(12, s.placerPrivat);
    r.number(13, s.fontIndex, 0, 2);
    r.flag(14, s.Vistoppanel);
    r.number(15, s.strukturWidth, 0, kBig);
    r.number(16, s.maxElementer, 10, kBig);
    r.number(17, s.notatPanel, 0, kBig);
    r.number(18, s.BgPanel, 0, kBig);
    r.text(19, s.exeProgram);
    r.number(20, s.strukFunk, 0, 3);
    r.number(21, s.FremForm, 0, 1);
    r.number(22, s.favoritBog, 0, 1);
    r.number(23, s.redskabsBog, 0, 2);
    // The gallery's grid: the same limits as its count fields, as every cell is laid out.
    r.number(24, s.GBoxV, 1, kMaxGridCells);
    r.number(25, s.GBoxL, 1, kMaxGridCells);
    r.number(26, s.colIndex, 0, kBig);
    r.flag(27, s.sfOpstarts);
    r.number(28, s.mappeBox, 0, 1);
    r.flag(29, s.sideCheck);
    r.number(30, s.OnClickIndex, -1, kBig);
    r.text(31, s.OnClickCaption);
    r.number(32, s.openInfo, 0, 1);
    r.number(33, s.openGenveje, 0, 1);
    r.number(34, s.openProgrammer, 0, 1);
    r.number(35, s.openStrukturer, 0, 1);
    r.number(36, s.openTekstfiler, 0, 1);
    r.number(37, s.openBilleder, 0, 1);
    r.number(38, s.openKalender, 0, 1);
    r.number(39, s.funkBog, 0, 1);
    r.flag(40, s.dosCheck);
    for (int i = 0; i < 5; ++i)
        r.text(41 + i, s.slotCaptions[i]);
    // Applied after reading, so in Standard mode the standard values replace the window size,
    // position, panels, pages, LastStrukturNo and Vistoppanel read from the file.
    if (s.opstart == 0)
        s.applyStandardLayout();
    return s;
}

void MainSettings::applyStandardLayout()
{
    height = 700;
    leftPanel = rightPanel = true;
    width = 1228;
    left = 400;
    top = 160;
    rightPage = 0;
    leftPage = 0;
    LastStrukturNo = 0;
    Vistoppanel = true;
}

QStringList MainSettings::toLines() const
{
    QStringList l;
    l << t(designName) << n(opstart) << n(height) << b(leftPanel) << b(rightPanel) << n(width) << n(left) << n(top)
      << n(rightPage) << n(leftPage) << n(LastStrukturNo) << b(medtagPrivat) << b(placerPrivat) << n(fontIndex)
      << b(Vistoppanel) << n(strukturWidth) << n(maxElementer) << n(notatPanel) << n(BgPanel) << t(exeProgram)
      << n(strukFunk) << n(FremForm) << n(favoritBog) << n(redskabsBog) << n(GBoxV) << n(GBoxL) << n(colIndex)
      << b(sfOpstarts) << n(mappeBox) << b(sideCheck) << n(OnClickIndex) << t(OnClickCaption) << n(openInfo)
      << n(openGenveje) << n(openProgrammer) << n(openStrukturer) << n(openTekstfiler) << n(openBilleder)
      << n(openKalender) << n(funkBog) << b(dosCheck) << platform::escapeLineValues(slotCaptions);
    return l;
}
