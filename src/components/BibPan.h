#pragma once
// The thumbnail grid of one folder's pictures. Thumbnails are made on worker threads; a
// cell shows its cell colour until its thumbnail arrives, and a damaged picture shows a
// "broken picture" mark while the rest of the folder loads.
#include "KnapPan.h"
#include "thumbloader.h"

#include <QColor>
#include <QTimer>

class TBibPan : public TKnapPan
{
    Q_OBJECT
public:
    explicit TBibPan(QWidget *parent = nullptr);

    // The folder as a Windows path without a final "\"; setting it loads it, and an empty
    // name empties the grid.
    QString Bibliotek() const { return m_bibliotek; }
    void setBibliotek(const QString &folder) { NytBibliotek(folder); }
    void NytBibliotek(const QString &folder);
    void NewDirectory(int antV, int antL, const QString &folder);

    TFilType FilType() const { return m_filType; }
    void setFilType(TFilType t);
    QColor FeltFarve() const { return m_feltFarve; }
    void setFeltFarve(const QColor &c);
    int IndreMargen() const { return m_indreMargen; }
    void setIndreMargen(int m);

    // Reads the folder's pictures again and starts making their thumbnails.
    void LoadListe();

    // The picture's file name, with the folder and "\" in front when medSti.
    QString GetFilnavn(int nr, bool medSti) const;
    // The picture's pixel size; 0 until its thumbnail is made and for a damaged picture.
    int GetBredde(int nr) const;
    int GetHojde(int nr) const;
    // The thumbnail of item nr has been tried (made, or found damaged).
    bool isMade(int nr) const { return m_loader.thumb(nr) != nullptr; }

    ThumbLoader &loader() { return m_loader; }

signals:
    void OnProgress(int percent);
    // The thumbnail (and so the pixel size) of item nr is known now.
    void OnPictureReady(int nr);

protected:
    void paintPicture(QPainter &p, const TFeltRec &f, int nr) override;
    void reload() override { LoadListe(); }
    void pageChanged() override;
    void cellsResized() override;
    void showEvent(QShowEvent *event) override;

private:
    QSize innerCellSize() const;
    void startThumbnails();
    void thumbReady(int nr);

    QString m_bibliotek;
    TFilType m_filType = TFilType::ftBegge;
    QColor m_feltFarve;
    int m_indreMargen = 0;
    QStringList m_names;
    QStringList m_paths; // the names with the folder, as the loader gets them
    qreal m_dpr = 1.0;   // device pixels per unit the thumbnails were asked at
    QList<QSize> m_sizes;
    bool m_waitingForCells = false;
    ThumbLoader m_loader;
    QTimer m_resizeTimer;
};
