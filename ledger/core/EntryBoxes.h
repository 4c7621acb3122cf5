#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace Entry {
Q_NAMESPACE

// Every entry box of the ledger window, named as the control is named (its objectName).
// Code refers to a box by this name, so that a box that is not in the table below cannot
// be named at all.
// clang-format off
enum class Box {
    // Page ①
    Edit1, Edit2, Edit24, Edit3, Edit37, Edit38, Edit6, Edit36, Edit20, Edit18, Edit7, Edit19,
    Edit21, Edit8, Edit9, Edit10, Edit11, Edit42, Edit12, Edit13,
    // Page ②
    Edit25, Edit28, Edit26, Edit27, Edit4, Edit5, Edit22, Edit23, Edit29, Edit30, Edit31, Edit32,
    Edit35, Edit33, Edit14, Edit15, Edit16, Edit17,
    // Page ③
    Edit73, Edit39, Edit40, Edit41, Edit78, Edit76, Edit74, Edit75, Edit92, Edit90, Edit79, Edit34,
};
// clang-format on
Q_ENUM_NS(Box)

} // namespace Entry

using Entry::Box;

// The control name of a box ("Edit14").
QString boxName(Box box);
// The box of that control name; nothing when there is none (names typed by a clerk's tool
// or a test).
std::optional<Box> boxNamed(const QString &name);

// The entry boxes of the three pages, one line per box, in the order in which a loaded
// case fills them. LoadCase and ClearEntry are loops over this table, and the pages are
// built from it.
struct EntryBox {
    enum class Load {
        Column,       // the box shows the column's plain text
        AmountManYen, // the amount in units of 10,000 yen, "#,##0", from the hidden yen box
        ChangedStart, // 工期自 when the changed period end holds something, else empty
        Nothing,      // not loaded
    };
    enum Flag {
        Plain = 0,
        Grey = 1,         // display only: shows the loaded case, never written from
        Hidden = 2,       // carries a companion value
        NotCleared = 4,   // ClearEntry leaves it as it is
        RightAligned = 8, //
    };

    Box box;
    int page;        // 1, 2 or 3
    QString caption; // caption above the box ("" for hidden boxes)
    QString group;   // caption over a pair of boxes, e.g. "当初工期"
    QString column;  // ledger column the box shows
    Load load;
    QString initial; // initial and cleared text
    int flags;
    QString hint;          // fixed tooltip
    int width;             // pixels
    int row;               // layout row on its page (0 or 1)
    int slot;              // position within the row, left to right
    QString captionButton; // component name of a caption drawn as a flat button
    QString captionHint;   // that button's hint

    bool is(Flag f) const { return (flags & f) != 0; }
    QString name() const { return boxName(box); }
};

const QList<EntryBox> &entryBoxes();
// The line of a box (every box has one).
const EntryBox &entryBox(Box box);
// The box that writes a ledger column: the column's only box, or of several the one that is
// not grey. Throws EngineError when no box writes the column.
Box writingBox(const QString &column);
