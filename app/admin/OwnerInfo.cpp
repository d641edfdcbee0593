/*
 * Builds the form for the shop record and keeps it in step with an OwnerInfoState. The constructor
 * makes the input widgets, wires them to write user edits straight into the state's members,
 * connects the state's signals and only then starts the load. Loaded values travel the other way,
 * through showRecord and fillLists. Saving reads nothing from the widgets, because the state
 * already holds what was entered. The section cards sit in a grid that arrange refills when the
 * page changes between portrait and landscape.
 */
#include "OwnerInfo.h"

#include "AdminPageBar.h"
#include "shell/ReadAgainBinding.h"
#include "OwnerInfoState.h"

#include "shell/Navigator.h"
#include "shell/SnackBar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a card with a heading and hands its layout back through body for the caller to fill. The
// card has no parent yet; it gets one when arrange puts it into the grid.
QWidget *section(const char *headingId, QVBoxLayout **body)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("ownerSection"));
    // The #ownerSection selector keeps the style on the card itself; a rule without it would pass
    // down to the labels and inputs inside.
    card->setStyleSheet(QStringLiteral("#ownerSection { background: white; border-radius: 8px; }"));
    auto *layout = new QVBoxLayout(card);
    auto *heading = new QLabel(qtTrId(headingId), card);
    heading->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    layout->addWidget(heading);
    *body = layout;
    return card;
}

} // namespace

OwnerInfo::OwnerInfo(QWidget *parent) : QWidget(parent), m_state(new OwnerInfoState(this))
{
    setObjectName(QStringLiteral("OwnerInfo"));
    auto *bar = new AdminPageBar(qtTrId("app.OwnerInfo"), this);
    m_save = bar->addAction(QStringLiteral("save"), "app.Save", [this] { save(); });

    // Page 0 of the stack is the spinner and page 1 the form. The loadingChanged handler below
    // picks them by these numbers, so the order of the two addWidget calls matters.
    m_stack = new QStackedWidget;
    auto *spinner = new QLabel(qtTrId("app.Processing"));
    spinner->setAlignment(Qt::AlignCenter);
    spinner->setStyleSheet(QStringLiteral("color: white; font-size: 14pt;"));
    m_stack->addWidget(spinner);

    auto *content = new QWidget;
    m_grid = new QGridLayout(content);
    m_grid->setContentsMargins(12, 12, 12, 12);
    m_grid->setSpacing(12);

    // target points into m_state, which is a child of this page. The label id serves three times:
    // for the caption, as the object name and as the key in m_fields that showRecord and field
    // look up.
    auto addField = [this](QVBoxLayout *l, const char *labelId, Qt::InputMethodHints hints, QString *target,
                           const QString &suffix = QString()) {
        const QString label = qtTrId(labelId) + suffix;
        auto *caption = new QLabel(label);
        caption->setStyleSheet(QStringLiteral("color: grey; font-size: 9pt;"));
        auto *edit = new QLineEdit;
        edit->setPlaceholderText(label);
        edit->setAccessibleName(label);
        edit->setInputMethodHints(hints);
        edit->setObjectName(QString::fromLatin1(labelId));
        // textEdited fires for typing but not for setText, so showRecord can fill the box without
        // writing back to the state.
        connect(edit, &QLineEdit::textEdited, this, [target](const QString &t) { *target = t; });
        l->addWidget(caption);
        l->addWidget(edit);
        m_fields.insert(QString::fromLatin1(labelId), edit);
    };
    auto addCheck = [this](QVBoxLayout *l, const char *labelId, bool *target) {
        auto *box = new QCheckBox(qtTrId(labelId));
        box->setAccessibleName(qtTrId(labelId));
        box->setObjectName(QString::fromLatin1(labelId));
        // toggled fires for setChecked as well, so showRecord triggers it too; it then writes back
        // the value just taken from the state, which changes nothing.
        connect(box, &QCheckBox::toggled, this, [target](bool on) { *target = on; });
        l->addWidget(box);
        m_checks.insert(QString::fromLatin1(labelId), box);
    };
    // Adds a pair of radio buttons that store "0" or "1" in target. The buttons go back through
    // zero and one, because showRecord has to set them itself.
    auto addChoice = [this](QVBoxLayout *l, const char *labelId, const char *zeroId, const char *oneId,
                            QString *target, QRadioButton **zero, QRadioButton **one) {
        l->addWidget(new QLabel(qtTrId(labelId)));
        *zero = new QRadioButton(qtTrId(zeroId));
        *one = new QRadioButton(qtTrId(oneId));
        (*zero)->setAccessibleName(qtTrId(labelId) + QLatin1Char(' ') + qtTrId(zeroId));
        (*one)->setAccessibleName(qtTrId(labelId) + QLatin1Char(' ') + qtTrId(oneId));
        // Exclusive by hand: a loaded value outside "0"/"1" shows neither chosen.
        auto *group = new QButtonGroup(this);
        // Membership in a group also switches off the automatic exclusivity Qt applies to radio
        // buttons under one parent, so the two handlers below are all that keeps one button
        // chosen.
        group->setExclusive(false);
        group->addButton(*zero);
        group->addButton(*one);
        QRadioButton *z = *zero, *o = *one;
        // In a non-exclusive group a click on the chosen button unchecks it, so the handler checks
        // it again before clearing the other.
        connect(z, &QRadioButton::clicked, this, [target, z, o] { *target = QStringLiteral("0"); z->setChecked(true); o->setChecked(false); });
        connect(o, &QRadioButton::clicked, this, [target, z, o] { *target = QStringLiteral("1"); o->setChecked(true); z->setChecked(false); });
        l->addWidget(z);
        l->addWidget(o);
    };
    auto addCombo = [this](QVBoxLayout *l, const char *labelId, QString *target) {
        l->addWidget(new QLabel(qtTrId(labelId)));
        auto *combo = new QComboBox;
        combo->setAccessibleName(qtTrId(labelId));
        combo->setObjectName(QString::fromLatin1(labelId));
        // activated fires only when the user picks an entry. Refilling the combo in fillLists
        // therefore leaves the stored code alone.
        connect(combo, &QComboBox::activated, this, [combo, target](int i) { *target = combo->itemData(i).toString(); });
        l->addWidget(combo);
        return combo;
    };

    OwnerInfoState *s = m_state;
    // section points l at the layout of the newest card, so the add calls that follow fill the
    // card appended last. The order of the cards counts as well: arrange puts the first four in
    // the left column.
    QVBoxLayout *l = nullptr;
    m_sections.append(section("app.OwnerInfo", &l));
    addField(l, "app.OwnerName", Qt::ImhNone, &s->ownerName);
    addField(l, "app.Address1", Qt::ImhNone, &s->address1);
    addField(l, "app.Address2", Qt::ImhNone, &s->address2);
    addField(l, "app.ZipCode", Qt::ImhNone, &s->zipCode);
    addField(l, "app.Phone", Qt::ImhDialableCharactersOnly, &s->phone);
    addField(l, "app.Fax", Qt::ImhDialableCharactersOnly, &s->fax);
    addField(l, "app.Email", Qt::ImhEmailCharactersOnly, &s->email);
    m_sections.append(section("app.Tax", &l));
    addField(l, "app.TaxID", Qt::ImhNone, &s->taxID);
    m_taxType = addCombo(l, "app.TaxType", &s->taxType);
    addField(l, "app.TaxRate", Qt::ImhFormattedNumbersOnly, &s->taxRate);
    m_sections.append(section("app.DateFormat", &l));
    m_dateFormat = addCombo(l, "app.DateFormat", &s->dateFormat);
    m_sections.append(section("app.ServiceCharge", &l));
    // The suffix is part of the caption and placeholder only; the stored value is the bare text
    // that the rate check reads.
    addField(l, "app.ServiceCharge", Qt::ImhFormattedNumbersOnly, &s->serviceCharge, QStringLiteral(" %"));
    m_sections.append(section("app.POS", &l));
    addCheck(l, "app.PrintOrder", &s->printOrder);
    addCheck(l, "app.ShowKDS", &s->showKDS);
    m_sections.append(section("app.Receipt", &l));
    addCheck(l, "app.ReceiptMixItem", &s->receiptMixItem);
    addChoice(l, "app.OpenDrawer", "app.AllType", "app.CashOnly", &s->openDrawer, &m_drawerAll, &m_drawerCash);
    m_sections.append(section("app.Orders", &l));
    addChoice(l, "app.ShowTable", "app.ExistData", "app.AllTable", &s->showTable, &m_tableData, &m_tableAll);
    m_sections.append(section("app.SelfOrder", &l));
    addCheck(l, "app.SelfOrder", &s->selfOrder);
    m_sections.append(section("app.CrossPlatform", &l));
    addCheck(l, "app.CrossPrintOrder", &s->crossPrintOrder);
    addCheck(l, "app.CrossPrintReceipt", &s->crossPrintReceipt);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->setWidget(content);
    m_stack->addWidget(scroll);
    auto *body = new QWidget;
    auto *bodyCol = new QVBoxLayout(body);
    bodyCol->setContentsMargins(0, 0, 0, 0);
    bodyCol->setSpacing(0);
    // The read-again bar stands above the stack and not inside it, so switching between spinner
    // and form does not hide it.
    bodyCol->addWidget(bindReadAgain(m_state->reads(), body));
    bodyCol->addWidget(m_stack, 1);
    adminPageFrame(this, bar, body);
    // First placement, which also gives the cards their parent. The page may not have its final
    // size yet; resizeEvent arranges again once it does.
    arrange();

    connect(m_state, &OwnerInfoState::loadingChanged, this, [this](bool on) { m_stack->setCurrentIndex(on ? 0 : 1); });
    connect(m_state, &OwnerInfoState::savingChanged, this, [this](bool on) { m_save->setEnabled(!on); });
    connect(m_state, &OwnerInfoState::recordLoaded, this, &OwnerInfo::showRecord);
    connect(m_state, &OwnerInfoState::listsLoaded, this, &OwnerInfo::fillLists);
    connect(m_state, &OwnerInfoState::message, this, [this](const QString &t) { showSnackBar(this, t); });
    connect(m_state, &OwnerInfoState::saved, this, [this] { closeRoute(this, true); });
    // Must come after the connections: the coroutine runs at once up to its first wait and emits
    // loadingChanged(true) on the way, which would otherwise be missed and leave the spinner
    // unset.
    m_state->doInitial();
}

// Looks an edit up by its label id, for example "app.Phone"; an id that addField never registered
// gives nullptr.
QLineEdit *OwnerInfo::field(const QString &labelKey) const { return m_fields.value(labelKey); }

// Copies the loaded record from the state into the widgets. It runs on recordLoaded, so the values
// in the state are already the new ones.
void OwnerInfo::showRecord()
{
    const OwnerInfoState *s = m_state;
    const std::pair<const char *, QString> texts[] = {
        {"app.OwnerName", s->ownerName}, {"app.Address1", s->address1}, {"app.Address2", s->address2},
        {"app.ZipCode", s->zipCode},     {"app.Phone", s->phone},       {"app.Fax", s->fax},
        {"app.Email", s->email},         {"app.TaxID", s->taxID},       {"app.TaxRate", s->taxRate},
        {"app.ServiceCharge", s->serviceCharge},
    };
    // The result of value() is used without a null test, so a key in this table must match an id
    // passed to addField in the constructor. The same goes for the checks and addCheck.
    for (const auto &[key, value] : texts)
        m_fields.value(QString::fromLatin1(key))->setText(value);
    const std::pair<const char *, bool> checks[] = {
        {"app.PrintOrder", s->printOrder}, {"app.ShowKDS", s->showKDS}, {"app.ReceiptMixItem", s->receiptMixItem},
        {"app.SelfOrder", s->selfOrder},   {"app.CrossPrintOrder", s->crossPrintOrder},
        {"app.CrossPrintReceipt", s->crossPrintReceipt},
    };
    for (const auto &[key, on] : checks)
        m_checks.value(QString::fromLatin1(key))->setChecked(on);
    // Each button is compared on its own. An openDrawer of "2" leaves both unchecked, and the "2"
    // stays in the state until the user clicks one.
    m_drawerAll->setChecked(s->openDrawer == QLatin1String("0"));
    m_drawerCash->setChecked(s->openDrawer == QLatin1String("1"));
    m_tableData->setChecked(s->showTable == QLatin1String("0"));
    m_tableAll->setChecked(s->showTable == QLatin1String("1"));
    // The lists may still be empty here, as they are read after the record. The combos then show
    // no choice until listsLoaded calls fillLists again.
    fillLists();
}

// Rebuilds both combos from the state's lists and selects the stored codes. It can run repeatedly,
// since each combo is cleared first, and it never changes taxType or dateFormat: a code missing
// from its list shows as no selection but is kept for saving.
void OwnerInfo::fillLists()
{
    auto fill = [](QComboBox *combo, const QList<OwnerInfoState::Entry> &entries, const QString &value,
                   QString (*label)(const OwnerInfoState::Entry &)) {
        combo->clear();
        for (const auto &e : entries)
            combo->addItem(label(e), e.code);
        combo->setCurrentIndex(combo->findData(value));  // none when the code is not listed
    };
    fill(m_taxType, m_state->taxTypes, m_state->taxType, &OwnerInfoState::taxTypeLabel);
    fill(m_dateFormat, m_state->dateFormats, m_state->dateFormat, &OwnerInfoState::dateFormatLabel);
}

// Places the cards in one column or two, depending on the page's shape; a square page counts as
// portrait.
void OwnerInfo::arrange()
{
    const bool landscape = width() > height();
    // Resizes that keep the orientation stop here. m_arranged lets the very first call through,
    // even when the shape equals the initial value of m_landscape.
    if (m_arranged && landscape == m_landscape)
        return;
    m_arranged = true;
    m_landscape = landscape;
    // Takes the cards out of their old cells before they are added again. removeWidget neither
    // hides nor deletes them.
    for (QWidget *w : m_sections)
        m_grid->removeWidget(w);
    // Landscape: the shop's own sections left, the switches right.
    for (int i = 0; i < m_sections.size(); ++i) {
        // With nine cards, 0 to 3 take rows 0 to 3 on the left, and 4 to 8 take rows 0 to 4 on the
        // right; card 6, for instance, lands in row 2 of column 1.
        if (landscape)
            m_grid->addWidget(m_sections[i], i < 4 ? i : i - 4, i < 4 ? 0 : 1, Qt::AlignTop);
        else
            m_grid->addWidget(m_sections[i], i, 0, Qt::AlignTop);
    }
    // The row after the last possible card, row 9 for nine cards, is empty and takes the spare
    // height, so the cards stay together at the top.
    m_grid->setRowStretch(m_sections.size(), 1);
}

void OwnerInfo::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    arrange();
}

// The returned task is dropped on purpose of no wait here: the coroutine carries on by itself and
// reports through the state's signals.
void OwnerInfo::save()
{
    m_state->save();
}
