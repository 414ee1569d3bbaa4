#pragma once
// The known programs that "Check for programmer" offers: where each is looked for, and
// which of them to offer given what exists and what is listed already.
#include <QString>
#include <QStringList>

#include <functional>

struct KnownProgram
{
    QString button;     // object name of its button
    QString group;      // "Browsere", "Medie afspillere", "Andre"
    QString caption;    // the button's caption
    QString menuText;   // the menu text it is added with
    QString hint;       // empty: none
    QStringList places; // Windows paths tried in order
};

// The known programs in button order. The Windows locations come first, then the usual
// places on this system (as Z:\ paths); defaultVideoPlayer, when not empty, is tried for
// the media player after its Windows location.
QList<KnownProgram> knownPrograms(const QString &defaultVideoPlayer = {});

// The path to offer for one known program: the first location that exists, unless any
// existing location is listed already (then the program is there and nothing is offered).
QString suggestions(const KnownProgram &p, const std::function<bool(const QString &)> &exists,
                    const std::function<bool(const QString &)> &listed);
