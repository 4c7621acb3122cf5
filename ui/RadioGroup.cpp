/*
 * Builds a captioned group box of exclusive radio buttons laid out in columns. Each button's id is
 * its item index, so checkedId gives the selected index. m_last holds the selected index. A click
 * sends itemChanged only when it picks an index other than m_last, and setItemIndex updates m_last
 * without sending anything.
 */
#include "RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString &objectName, const QString &caption, const QStringList &items,
                       int columns, QWidget *parent)
    : QGroupBox(caption, parent)
    , m_items(items) {
    setObjectName(objectName);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    // Values below 1 are raised to 1, so the row count below never divides by zero.
    columns = std::max(1, columns);
    // Items run down the columns first, as in the office's own forms.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        b->setObjectName(objectName + QStringLiteral("_") + QString::number(i));
        m_group.addButton(b, i);
        grid->addWidget(b, i % rows, i / rows);
    }
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == m_last)
            return;
        m_last = id;
        emit itemChanged(id);
    });
}

int RadioGroup::itemIndex() const {
    // Returns -1 when no button is checked.
    return m_group.checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (index < 0 || index >= m_items.size()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted just for the uncheck.
        m_group.setExclusive(false);
        if (auto *b = m_group.checkedButton())
            b->setChecked(false);
        m_group.setExclusive(true);
        m_last = -1;
        return;
    }
    // setChecked does not send idClicked, so selecting an item here does not send itemChanged.
    m_group.button(index)->setChecked(true);
    m_last = index;
}

QString RadioGroup::itemText(int index) const {
    return index >= 0 && index < m_items.size() ? m_items.at(index) : QString();
}

QAbstractButton *RadioGroup::button(int index) const {
    return m_group.button(index);
}
