#pragma once
// How much of a list row is drawn in a colour other than its background: a row whose text
// is drawn has many such pixels, a blank row none but its grid line.
#include <QAbstractItemView>
#include <QHash>
#include <QImage>
#include <QPixmap>

inline int rowInkPixels(QAbstractItemView *view, const QModelIndex &index)
{
    const QRect r = view->visualRect(index).adjusted(2, 2, -2, -2);
    const QImage img = view->viewport()->grab(r).toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++counts[img.pixel(x, y)];
    int most = 0;
    for (int c : std::as_const(counts))
        most = std::max(most, c);
    return img.width() * img.height() - most;
}
