/*
 * Builds a modal picker with a header, one card per theme and the Cancel and Apply buttons.
 * Clicking a card sends its id to select, which stores it in m_selected and marks the cards anew;
 * Apply hands the stored id to the callback, while Cancel and the close button reject the dialog
 * without calling it. The starting id comes from the caller, so pressing Apply at once reports
 * that same id.
 */
#include "ThemeSelectionDialog.h"

#include "AppTheme.h"
#include "Icons.h"
#include "ThemeManager.h"
#include "ThemeOptionCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ThemeSelectionDialog::ThemeSelectionDialog(const QString &currentThemeId, Callback onThemeSelected,
                                           QWidget *parent)
    : QDialog(parent), m_selected(currentThemeId), m_onThemeSelected(std::move(onThemeSelected))
{
    setObjectName(QStringLiteral("ThemeSelectionDialog"));
    setWindowTitle(qtTrId("settings.selectTheme"));
    setModal(true);
    setMaximumSize(500, 600);
    const QColor accent = ThemeManager::currentPrimaryColor();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    // Gaps come from explicit spacers; between the cards they come from the margins each card
    // leaves free inside its own widget.
    layout->setSpacing(0);

    auto *header = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(Icons::pixmap(QStringLiteral("palette"), accent, 28));
    auto *title = new QLabel(qtTrId("settings.selectTheme"), this);
    title->setObjectName(QStringLiteral("title"));
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.6);
    tf.setWeight(QFont::Bold);
    title->setFont(tf);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setIcon(Icons::icon(QStringLiteral("close"), QColor(0x61, 0x61, 0x61), 24));
    close->setIconSize(QSize(24, 24));
    close->setToolTip(qtTrId("app.Close"));
    // The button shows only an icon, so screen readers get the tooltip as its name.
    close->setAccessibleName(close->toolTip());
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(icon);
    header->addSpacing(12);
    header->addWidget(title, 1);
    header->addWidget(close);
    layout->addLayout(header);

    layout->addSpacing(8);
    auto *desc = new QLabel(qtTrId("settings.selectThemeDesc"), this);
    desc->setWordWrap(true);
    desc->setStyleSheet(QStringLiteral("color: #757575;"));
    layout->addWidget(desc);
    layout->addSpacing(24);

    for (const ThemeOption &o : ThemeManager::themes()) {
        auto *card = new ThemeOptionCard(o, this);
        card->setSelected(o.id == m_selected);
        connect(card, &ThemeOptionCard::clicked, this, &ThemeSelectionDialog::select);
        m_cards << card;
        layout->addWidget(card);
    }
    // The last card already leaves 12 free below its frame, so 12 more make a visible gap of 24.
    layout->addSpacing(24 - 12);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new QPushButton(qtTrId("app.Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setFlat(true);
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; border-radius: 8px; padding: 12px 16px; }"
                                           "QPushButton:hover { background: rgba(0,0,0,15); }")
                                .arg(AppTheme::css(accent)));
    m_apply = new QPushButton(qtTrId("app.Apply"), this);
    m_apply->setObjectName(QStringLiteral("apply"));
    m_apply->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 12px 24px; }"
                                          "QPushButton:hover { background: %2; }")
                               .arg(AppTheme::css(accent), AppTheme::css(accent.lighter(115))));
    m_apply->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addSpacing(12);
    buttons->addWidget(m_apply);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw. Nothing here accepts the dialog, so closing
        // it after Apply is up to the callback or the user.
        if (m_onThemeSelected)
            m_onThemeSelected(m_selected);
    });
    // Comes last because the hint needs the finished layout; the maximum size caps the height at
    // 600.
    resize(480, sizeHint().height());
}

// Comparing every card clears the old mark while setting the new one. An id that matches no card
// leaves them all unmarked but is still what Apply reports.
void ThemeSelectionDialog::select(const QString &id)
{
    m_selected = id;
    for (ThemeOptionCard *c : m_cards)
        c->setSelected(c->option().id == id);
}
