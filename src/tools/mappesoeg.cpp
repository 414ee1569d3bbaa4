// The search of the documents of one folder.
#include "tekstsoeg.h"

#include "dokumenttekst.h"
#include "rtftekst.h"

#include "platform/dokumentfil.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "platform/winpath.h"

#include <cstring>
#include <functional>

// --- The folder search -----------------------------------------------------------------

namespace {

// Walks UTF-8 bytes once, counting UTF-16 units (two for a character beyond the BMP)
// and checking that the bytes are valid UTF-8 as it goes, the same check as kodningAf.
struct Utf8Teller
{
    const unsigned char *p;
    const unsigned char *end;
    qsizetype enheder = 0;
    bool gyldig = true;
    bool enligCR = false; // a CR without an LF after it was met

    // A CR before an LF is no character of its own: CR LF is one line break.
    void frem(const unsigned char *til)
    {
        if (!gyldig)
            return;
        // Locals, not members: stores through this could alias the bytes read and would
        // be repeated on every step.
        const unsigned char *q = p;
        const unsigned char *const e = end;
        qsizetype n = enheder;
        bool cr1 = enligCR;
        bool ok = true;
        constexpr quint64 h = 0x8080808080808080ULL;
        constexpr quint64 en = 0x0101010101010101ULL;
        while (q < til) {
            if (til - q >= 8) {
                quint64 v;
                std::memcpy(&v, q, 8);
                const quint64 cr = v ^ (en * '\r');
                if (!((cr - en) & ~cr & h)) {
                    if (!(v & h)) { // plain ASCII
                        q += 8;
                        n += 8;
                        continue;
                    }
                    // ASCII and two-byte characters only (as Danish text mostly is): a
                    // lead C2..DF before every continuation byte and none at the end.
                    const quint64 c01 = (v & (en * 0xFE)) ^ (en * 0xC0);
                    const bool harC0C1 = (c01 - en) & ~c01 & h;
                    const bool harLange = v & (v << 1) & (v << 2) & h;
                    if (!harC0C1 && !harLange) {
                        const quint64 fort = v & ~(v << 1) & h;
                        const quint64 foer = v & (v << 1) & h;
                        if (fort == ((foer << 8) & h) && !(foer >> 63)) {
                            q += 8;
                            n += 8 - qsizetype((((fort >> 7) * en) >> 56) & 0xFF);
                            continue;
                        }
                    }
                }
            }
            const unsigned char b = *q;
            if (b < 0x80) {
                if (b == '\r') {
                    if (q + 1 < e && q[1] == '\n') {
                        ++q;
                        continue;
                    }
                    cr1 = true;
                }
                ++q;
                ++n;
                continue;
            }
            int k = 0;
            unsigned char lo = 0x80, hi = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                k = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                k = 2;
                lo = b == 0xE0 ? 0xA0 : 0x80;
                hi = b == 0xED ? 0x9F : 0xBF;
            } else if (b >= 0xF0 && b <= 0xF4) {
                k = 3;
                lo = b == 0xF0 ? 0x90 : 0x80;
                hi = b == 0xF4 ? 0x8F : 0xBF;
            } else {
                ok = false;
                break;
            }
            if (e - q <= k || q[1] < lo || q[1] > hi) {
                ok = false;
                break;
            }
            for (int i = 2; i <= k; ++i)
                ok = ok && (q[i] & 0xC0) == 0x80;
            if (!ok)
                break;
            q += k + 1;
            n += k == 3 ? 2 : 1;
        }
        p = q;
        enheder = n;
        enligCR = cr1;
        gyldig = ok;
    }
};

// The search of a document whose characters the word's bytes find directly: UTF-8 or
// Windows-1252 when case matters. Only the paragraphs holding a match are decoded, and
// the bytes are walked once for positions and for the check that they are UTF-8. The
// rows of a document are handed on when it is known to be read as assumed; a file that
// turns out not to be UTF-8 is searched again as Windows-1252.
enum class ByteSoegning { Ok, Afbrudt, IkkeUtf8 };

ByteSoegning soegIBytes(QByteArray &raw, TekstKodning kodning, const QString &sti, const TekstFinder &finder,
                LinjeFinder &linjer, const std::function<void(const Fund &)> &fundet,
                const std::function<bool()> &afbryd, int &antalFund, bool normaliseret = false)
{
    const bool utf8 = kodning != TekstKodning::Windows1252;
    const QByteArray ord = utf8 ? finder.utf8() : finder.windows1252();
    if (ord.isEmpty())
        return ByteSoegning::Ok;
    // Either encoding of the word may be there: which one counts is known after the walk.
    auto har = [&raw](const QByteArray &o) {
        return !o.isEmpty() && ::memmem(raw.constData(), size_t(raw.size()), o.constData(), size_t(o.size()));
    };
    if (!har(ord)) {
        const QByteArray cp1252 = utf8 ? finder.windows1252() : QByteArray();
        if (cp1252 == ord || !har(cp1252))
            return ByteSoegning::Ok;
    }
    // UTF-8 keeps its CR LF pairs (the walk counts them as one); Windows-1252 and a file
    // with a lone CR get single line breaks first.
    if (!utf8 || normaliseret)
        enkeltLinjeskift(raw);
    const auto *const start = reinterpret_cast<const unsigned char *>(raw.constData()) +
                              (kodning == TekstKodning::Utf8Bom ? 3 : 0);
    const auto *const end = reinterpret_cast<const unsigned char *>(raw.constData()) + raw.size();
    Utf8Teller teller{start, end};
    const unsigned char *afsnitStart = nullptr;
    QString afsnit;
    QList<Fund> fund;
    qsizetype antal = 0;
    for (const unsigned char *p = start; p < end;) {
        const auto *m = static_cast<const unsigned char *>(::memmem(p, size_t(end - p), ord.constData(), size_t(ord.size())));
        if (!m)
            break;
        qsizetype position = m - start;
        if (utf8) {
            teller.frem(m);
            if (!teller.gyldig)
                break;
            position = teller.enheder;
        }
        // The paragraph around the match, decoded once for all its matches.
        const unsigned char *as = m;
        while (as > start && as[-1] != '\n')
            --as;
        if (as != afsnitStart) {
            const auto *ae = static_cast<const unsigned char *>(std::memchr(m, '\n', size_t(end - m)));
            if (!ae)
                ae = end;
            if (ae > as && ae[-1] == '\r')
                --ae;
            const QByteArrayView bytes(as, ae - as);
            afsnit = utf8 ? QString::fromUtf8(bytes) : platform::fromWindows1252(bytes.toByteArray());
            afsnitStart = as;
        }
        qsizetype relPos = 0;
        if (utf8) {
            Utf8Teller lokal{as, end};
            lokal.frem(m);
            relPos = lokal.enheder;
        } else {
            relPos = m - as;
        }
        if (!finder.helOrdVed(afsnit, relPos)) {
            p = m + 1;
            continue;
        }
        fund.append(Fund{sti, position, linjer.linje(afsnit, relPos)});
        if (++antal % 500 == 0 && afbryd && afbryd())
            return ByteSoegning::Afbrudt;
        p = m + ord.size();
    }
    if (utf8) {
        teller.frem(end);
        if (teller.gyldig && teller.enligCR)
            return soegIBytes(raw, kodning, sti, finder, linjer, fundet, afbryd, antalFund, true);
        if (!teller.gyldig) {
            if (kodning == TekstKodning::Utf8Bom)
                return ByteSoegning::IkkeUtf8;
            // Not UTF-8 after all: the bytes as Windows-1252.
            return soegIBytes(raw, TekstKodning::Windows1252, sti, finder, linjer, fundet, afbryd, antalFund);
        }
    }
    for (const Fund &f : std::as_const(fund))
        fundet(f);
    antalFund += int(fund.size());
    return ByteSoegning::Ok;
}

} // namespace

SoegResultat soegIMappe(const QString &mappe, const QString &maske, const TekstFinder &finder, LinjeFinder &linjer,
                        const std::function<void(const Fund &)> &fundet, const std::function<bool()> &afbryd,
                        qint64 maxStoerrelse)
{
    SoegResultat r;
    QList<platform::EntryInfo> entries;
    if (finder.ord().isEmpty() || !platform::listFolder(mappe, entries))
        return r;
    QByteArray raw;
    for (const platform::EntryInfo &e : std::as_const(entries)) {
        if (afbryd && afbryd()) {
            r.afbrudt = true;
            return r;
        }
        if (e.kind == platform::EntryKind::Folder || !maskePasser(maske, e.name))
            continue;
        const QString sti = winpath::join(mappe, e.name);
        if (e.kind == platform::EntryKind::Special) {
            r.ikkeLaesbare.append(sti);
            continue;
        }
        switch (platform::laesDokument(sti, raw, maxStoerrelse)) {
        case platform::DokumentLaesning::Ok: break;
        case platform::DokumentLaesning::ForStor: r.forStore.append(sti); continue;
        case platform::DokumentLaesning::IkkeLaesbar: r.ikkeLaesbare.append(sti); continue;
        }
        ++r.dokumenter;
        const bool bytetekst = !raw.startsWith("\xFF\xFE") && !raw.startsWith("\xFE\xFF") && !erRtf(raw);
        if (bytetekst && finder.optioner().forskelStoreSmaa) {
            const TekstKodning k = raw.startsWith("\xEF\xBB\xBF") ? TekstKodning::Utf8Bom : TekstKodning::Utf8;
            const ByteSoegning b = soegIBytes(raw, k, sti, finder, linjer, fundet, afbryd, r.fund);
            if (b == ByteSoegning::Afbrudt) {
                r.afbrudt = true;
                return r;
            }
            if (b == ByteSoegning::Ok)
                continue;
        } else if (bytetekst && !finder.kanIndeholde(raw)) {
            continue;
        }
        const QString text = dokumentTekst(std::move(raw));
        qsizetype antal = 0;
        for (qsizetype p = finder.find(text, 0); p >= 0; p = finder.find(text, p + finder.ord().size())) {
            fundet(Fund{sti, p, linjer.linje(text, p)});
            ++r.fund;
            if (++antal % 500 == 0 && afbryd && afbryd()) {
                r.afbrudt = true;
                return r;
            }
        }
    }
    return r;
}
