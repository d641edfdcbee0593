/*
 * Builds the filter form and keeps it in step with a private filter copy. The widgets are first
 * set from the copy; from then on each change by the user is written straight back into it, so
 * there is no gathering step when the dialog closes. The buttons merely end the dialog with
 * accepted or rejected.
 */
#include "StockSearchFilterDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

StockSearchFilterDialog::StockSearchFilterDialog(StockAdjustSearchState::FilterCopy copy, QWidget *parent)
    : QDialog(parent), m_copy(std::move(copy))
{
    setObjectName(QStringLiteral("StockSearchFilterDialog"));
    setWindowTitle(qtTrId("app.Filter"));
    setMinimumWidth(320);
    auto *col = new QVBoxLayout(this);
    auto *title = new QLabel(qtTrId("app.Filter"), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    col->addWidget(title);

    m_type = new QComboBox(this);
    m_type->setAccessibleName(qtTrId("app.Filter"));
    // Stops at the shorter of the two lists, so ids and labels of unequal length are never read
    // past their end.
    for (int i = 0; i < m_copy.ids.size() && i < m_copy.labels.size(); ++i)
        m_type->addItem(m_copy.labels.at(i), m_copy.ids.at(i));
    // An id that is not in the list gives -1, which clears the selection the first addItem made
    // instead of showing a type the filter does not hold.
    m_type->setCurrentIndex(int(m_copy.ids.indexOf(m_copy.productTypeID)));
    // activated comes from a user's choice, not from setCurrentIndex, so the preselection above
    // cannot overwrite the stored id.
    connect(m_type, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { m_copy.productTypeID = m_type->itemData(i).toString(); });
    col->addWidget(m_type);

    col->addWidget(new QLabel(qtTrId("app.Sort"), this));
    m_asc = new QRadioButton(qtTrId("app.ASC"), this);
    m_dsc = new QRadioButton(qtTrId("app.DSC"), this);
    m_asc->setAccessibleName(m_asc->text());
    m_dsc->setAccessibleName(m_dsc->text());
    (m_copy.searchType == QLatin1String("DSC") ? m_dsc : m_asc)->setChecked(true);
    // Connected after the initial check, so opening the dialog writes nothing. A switch toggles
    // both buttons, and the one going off must not write, hence the test of `on`.
    connect(m_asc, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_copy.searchType = QStringLiteral("ASC");
    });
    connect(m_dsc, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_copy.searchType = QStringLiteral("DSC");
    });
    col->addWidget(m_asc);
    col->addWidget(m_dsc);

    m_minimum = new QCheckBox(qtTrId("app.LessThanMin"), this);
    m_minimum->setAccessibleName(m_minimum->text());
    m_minimum->setChecked(m_copy.lessThanMin == QLatin1String("Y"));
    connect(m_minimum, &QCheckBox::toggled, this,
            [this](bool on) { m_copy.lessThanMin = on ? QStringLiteral("Y") : QStringLiteral("N"); });
    col->addWidget(m_minimum);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancel = new QPushButton(qtTrId("app.Cancel"), this);
    cancel->setAccessibleName(cancel->text());
    auto *apply = new QPushButton(qtTrId("app.Apply"), this);
    apply->setAccessibleName(apply->text());
    apply->setDefault(true);
    // Cancel does not undo the edits in m_copy; the dialog's result is what tells the caller to
    // drop them.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(cancel);
    row->addWidget(apply);
    col->addLayout(row);
}
