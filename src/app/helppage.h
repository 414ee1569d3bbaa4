#pragma once
// Left page "Information": the tree of help topics with buttons to expand and collapse it
// and the number of topics. A click on a topic (or Enter or Space) asks for its page.
#include <QWidget>

class QLabel;
class QToolButton;
class TStruktur;

class HelpPage : public QWidget
{
    Q_OBJECT
public:
    explicit HelpPage(QWidget *parent = nullptr);

    TStruktur *Struktur = nullptr;
    QToolButton *expandButton = nullptr;
    QToolButton *collapseButton = nullptr;
    QLabel *antalLabel = nullptr;

    // Points the tree at the help files below strukturDir and loads it. False when the
    // files are missing or damaged (the reason is in the tree's errorText).
    bool hentStruktur(const QString &strukturDir);

signals:
    void topicActivated();
};
