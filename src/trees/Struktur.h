#pragma once
// A tree that loads its nodes from a structure file and, when DataOn, one data line per
// node from a data file: the help contents of the main window. Each node's data is its
// picture digit followed by its key, the name of the page it stands for.
#include "platform/textfile.h"

#include <QTreeWidget>

class TStruktur : public QTreeWidget
{
    Q_OBJECT
public:
    // Where NyNode and a dragged node go, relative to the selected or target node.
    enum class Flytmode
    {
        Add,
        AddFirst,
        AddChild,
        AddChildFirst,
        Insert
    };

    explicit TStruktur(QWidget *parent = nullptr);

    QString Strukturfile() const { return FStrukturfile; }
    QString Datafile() const { return FDatafile; }
    QString Infomappe() const { return FInfomappe; }
    QString Billedmappe() const { return FBilledmappe; }
    QString Htmlmappe() const { return FHtmlmappe; }
    bool DataOn() const { return FDataOn; }
    bool Modified() const { return FModified; }
    Flytmode flytmode() const { return FFlytmode; }
    void setStrukturfile(const QString &v) { FStrukturfile = v; }
    void setDatafile(const QString &v) { FDatafile = v; }
    void setInfomappe(const QString &v) { FInfomappe = v; }
    void setBilledmappe(const QString &v) { FBilledmappe = v; }
    void setHtmlmappe(const QString &v) { FHtmlmappe = v; }
    void setDataOn(bool v) { FDataOn = v; }
    void setModified(bool v) { FModified = v; }
    void setFlytmode(Flytmode v) { FFlytmode = v; }

    // Loads the tree. False when the structure file is missing (the tree is then empty)
    // or when the data file does not fit the nodes (errorText says why; the nodes stay,
    // without data).
    bool HentStruktur();
    // Writes the data file, then the structure file, in the encodings they were read in.
    bool GemStruktur();
    QString errorText() const { return m_error; }

    // Caption of the first node whose key is the file name of DataUrl without extension
    // (case counts); that node is selected. Empty when none.
    QString getNodeTekst(const QString &DataUrl);
    // Selects that node; true when it was not selected before.
    bool setSelected(const QString &DataUrl);
    // The key of the selected node; empty without one.
    QString SelectedData() const;
    // Tree-order index of the first selected node; the last index when none is selected,
    // -1 for an empty tree.
    int getTheSelectedIndex() const;

    // Adds a node with data index + data text and picture index, placed by Flytmode
    // relative to the selected node; the new node is selected. Null, with errorText saying
    // why, when the node could not be saved and read back the same (nodeError).
    QTreeWidgetItem *NyNode(const QString &caption, const QString &data, int index, bool sorter = false,
                            bool gem = false);
    // Changes the selected node. False without one, or (with errorText) when refused as
    // NyNode refuses.
    bool RedigerNode(const QString &caption, const QString &data, int index, bool sorter = false, bool gem = false);
    // Deletes the selected node and its children after moving the pages of the node and of
    // its direct children to the recycle bin. False without a selected node.
    bool SletNode();
    // Moves node onto target by Flytmode, or to the front of the tree when target is
    // null. The first node is never moved, nor a node onto itself or below itself.
    bool MoveNode(QTreeWidgetItem *node, QTreeWidgetItem *target);

    // Nodes in tree order.
    QList<QTreeWidgetItem *> nodesInTreeOrder() const;
    // The node's data line (picture digit and key); empty for a node without data.
    static QString nodeData(const QTreeWidgetItem *item);
    static bool hasData(const QTreeWidgetItem *item);
    void setNodeData(QTreeWidgetItem *item, const QString &data);

    // Mouse dragging of nodes; off unless the tree is one the user may rearrange.
    bool MoveWithMouse = false;
    bool MouseDown = false;
    QTreeWidgetItem *NodeDown = nullptr;
    QTreeWidgetItem *NodeUp = nullptr;

signals:
    // A click on a node, or Enter or Space on the tree.
    void nodeActivated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void MusDown(QTreeWidgetItem *node);
    void MusUp(QTreeWidgetItem *node);
    void placer(QTreeWidgetItem *node, QTreeWidgetItem *target);
    void sortLevel(QTreeWidgetItem *item);
    static QIcon picture(int index);
    static QTreeWidgetItem *detachFrom(QTreeWidgetItem *node);

    QString FStrukturfile;
    QString FDatafile;
    QString FInfomappe;
    QString FBilledmappe;
    QString FHtmlmappe;
    bool FDataOn = false;
    bool FModified = false;
    Flytmode FFlytmode = Flytmode::Add;
    platform::TextEncoding m_structureCode = platform::TextEncoding::CodePage;
    platform::TextEncoding m_dataCode = platform::TextEncoding::CodePage;
    QString m_error;
};
