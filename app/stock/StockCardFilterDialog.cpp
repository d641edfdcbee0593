/*
 * Builds the filter form and passes what the user does on to a StockCardState. The state answers
 * with filterChanged or productTypesChanged, and refresh() then sets the type, order and box from
 * it, so the controls follow the state. The search text goes one way only: typing stores it, and
 * the Search button starts the load.
 */
#include "StockCardFilterDialog.h"

#include "StockCardState.h"
#include "StockTitleBar.h"

#include "shell/DynamicThemeManager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The handlers use the plain state pointer, so the state has to live as long as the dialog.
StockCardFilterDialog::StockCardFilterDialog(StockCardState *state, QWidget *parent)
    : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("StockCardFilterDialog"));
    setWindowTitle(qtTrId("app.FilterOptions"));
    setAccessibleName(qtTrId("app.FilterOptions"));
    setMinimumWidth(340);
    auto *col = new QVBoxLayout(this);
    auto *title = new QLabel(qtTrId("app.FilterOptions"), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    col->addWidget(title);

    // The field is filled just once. refresh() leaves it alone, so a signal from the state can't
    // overwrite text being typed.
    m_search = new QLineEdit(state->searchText(), this);
    m_search->setPlaceholderText(qtTrId("app.Search"));
    m_search->setAccessibleName(qtTrId("app.Search"));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->setSearchText(t); });
    col->addWidget(m_search);

    auto *typeLabel = new QLabel(qtTrId("app.ProductType"), this);
    col->addWidget(typeLabel);
    m_type = new QComboBox(this);
    m_type->setAccessibleName(qtTrId("app.ProductType"));
    typeLabel->setBuddy(m_type);
    // activated comes only from a user's choice, not from setCurrentIndex(), so refresh() can move
    // the position without starting a load.
    connect(m_type, qOverload<int>(&QComboBox::activated), this, [this](int i) { m_state->onProductTypeChanged(i); });
    col->addWidget(m_type);

    col->addWidget(new QLabel(qtTrId("app.SortOrder"), this));
    auto *seg = new QHBoxLayout;
    seg->setSpacing(0);
    m_asc = new QPushButton(qtTrId("app.Ascending"), this);
    m_dsc = new QPushButton(qtTrId("app.Descending"), this);
    auto *group = new QButtonGroup(this);
    for (QPushButton *b : {m_asc, m_dsc}) {
        b->setCheckable(true);
        b->setAccessibleName(b->text());
        group->addButton(b);
        seg->addWidget(b);
    }
    group->setExclusive(true);
    // The chosen segment stands out from the other one.
    const QString primary = DynamicThemeManager::instance().colors().primary.name();
    // One arg() call fills every %1 with the same colour name, which is taken once, when the
    // dialog is built.
    const QString segment = QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1; padding: 8px; }"
                                           "QPushButton:checked { background: %1; color: white; }")
                                .arg(primary);
    m_asc->setStyleSheet(segment);
    m_dsc->setStyleSheet(segment);
    connect(m_asc, &QPushButton::clicked, this, [this] {
        // Clicking the segment that is already chosen still emits clicked. This test keeps such a
        // click from saving, showing the note and reloading for nothing.
        if (m_state->filter().searchType != QLatin1String("ASC"))
            m_state->onStockCardSortSelect(QStringLiteral("ASC"));
    });
    connect(m_dsc, &QPushButton::clicked, this, [this] {
        if (m_state->filter().searchType != QLatin1String("DSC"))
            m_state->onStockCardSortSelect(QStringLiteral("DSC"));
    });
    col->addLayout(seg);

    m_minimum = new QCheckBox(qtTrId("app.LessThanMinimumStock"), this);
    m_minimum->setAccessibleName(qtTrId("app.LessThanMinimumStock"));
    // toggled also fires when code changes the box, which is why refresh() has to block its
    // signals.
    connect(m_minimum, &QCheckBox::toggled, this, [this](bool on) { m_state->onCheckMinimum(on); });
    col->addWidget(m_minimum);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(qtTrId("app.Cancel"), this);
    cancel->setAccessibleName(qtTrId("app.Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_searchButton = new QPushButton(qtTrId("app.Search"), this);
    m_searchButton->setAccessibleName(qtTrId("app.Search"));
    // As the default button, it is also pressed by Enter in the search field.
    m_searchButton->setDefault(true);
    connect(m_searchButton, &QPushButton::clicked, this, [this] {
        // textEdited stays silent for setText(), so the text is copied again here to include text
        // that code put in the field.
        m_state->setSearchText(m_search->text());
        // The returned task is dropped: a QCoro task starts at once and runs on without its
        // handle, so the dialog closes without waiting for the rows.
        m_state->onStringSearch();
        accept();
    });
    buttons->addWidget(cancel);
    buttons->addWidget(m_searchButton);
    col->addLayout(buttons);

    connect(state, &StockCardState::productTypesChanged, this, &StockCardFilterDialog::refresh);
    connect(state, &StockCardState::filterChanged, this, &StockCardFilterDialog::refresh);
    // The types may have been read before the dialog opened, and then no signal would come to fill
    // the controls.
    refresh();
}

void StockCardFilterDialog::refresh()
{
    // Without the block on m_minimum, setChecked() could call onCheckMinimum(), which saves,
    // reloads and emits filterChanged, leading back here.
    const QSignalBlocker b1(m_type), b2(m_minimum);
    if (m_type->count() != m_state->typeLabels().size()) {
        m_type->clear();
        m_type->addItems(m_state->typeLabels());
    }
    const int i = m_state->typeIndex();
    // Index -1 shows no selection. Before the types are read the count is 0, so even index 0
    // becomes -1.
    m_type->setCurrentIndex(i >= 0 && i < m_type->count() ? i : -1);
    const bool dsc = m_state->filter().searchType == QLatin1String("DSC");
    m_asc->setChecked(!dsc);
    // In an exclusive group the checked button can't be unchecked directly. When the order turns
    // to DSC, this line makes the switch and clears m_asc. The handlers listen to clicked, which
    // setChecked() doesn't emit.
    m_dsc->setChecked(dsc);
    m_minimum->setChecked(m_state->lessThanMinimum());
}
