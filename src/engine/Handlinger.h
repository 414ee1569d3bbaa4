#pragma once
// The engine an explorer window creates: the actions on files and folders.
#include "KopierPaste.h"

class THandlinger : public TKopierPaste
{
    Q_OBJECT
public:
    explicit THandlinger(QObject *AOwner = nullptr);

    // --- Paste (Handlinger_kopier.cpp) ---------------------------------------------------
    int resultBoxIndex = 0;       // conflict policy of the running paste
    int ikkePastede = 0;          // files kept back by the policy
    int ikkeKopierede = 0;        // pipes, sockets and devices, which are never copied
    // Listed sources of the last paste whose content did not all reach the destination.
    QStringList ufuldstaendige;

    // Pastes the ticked entries of the copy lists into the destination; true when the
    // whole paste ran (files kept back by the policy are listed in ufuldstaendige).
    bool PasteElementer();
    // Unticks the copy-list entries of the last paste that did not arrive whole, so that
    // the delete of a cut keeps them; -> how many.
    int fravaelgUfuldstaendige();
    // The delete step of a cut: the ticked entries of the copy lists go to the recycle bin
    // or are deleted, after the confirmation the "Spørg" option asks for.
    bool sletEfterKlip(bool tilPapirkurv);

private:
    enum class Udfald { Kopieret, Holdt, Fejl };
    Udfald kopierEfterRegel(const QString &source, const QString &target);
    Udfald kopier(const QString &source, const QString &target, bool overwrite = true);
    bool KopierMappe(const QString &source, const QString &target);
    int spoergHandling(const QString &target);
    void kopiFejl(bool mappe, const QString &source, const QString &target);
    void ufuldstaendig();

    QString m_kilde;                       // the listed source being pasted
    QString m_fejlKilde, m_fejlMaal;       // the file whose copy failed
    QSet<QPair<quint64, quint64>> m_maalMapper; // target folders of this paste
    // --- end of paste ---------------------------------------------------------------------
};
