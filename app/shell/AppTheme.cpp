/*
 * Turns a set of theme colours into a palette and an application-wide style sheet, and registers
 * the bundled fonts. apply() sets the style and palette through applyPalette() and then the sheet
 * made from the same colours; applyPalette() alone leaves the current sheet in place. The fonts
 * load in two stages: the first sets the application font with font merging off, the second adds
 * the other weights and turns merging back on. The second stage starts from the font the first one
 * set, so it has to come after it.
 */
#include "AppTheme.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>

#include <initializer_list>

namespace AppTheme {

// Alpha is written on the 0 to 255 scale, as in the sheet's own colours: black with alpha 222
// gives "rgba(0,0,0,222)".
QString css(const QColor &c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QPalette palette(const ThemeColors &colors)
{
    const QColor text = QColor(0, 0, 0, 222); // black at 87 %
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xFA, 0xFA, 0xFA));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF5, 0xF5));
    p.setColor(QPalette::Text, text);
    // 138 of 255 is black at about 54 %, lighter than entered text.
    p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 138));
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, colors.primary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, colors.primary);
    p.setColor(QPalette::ToolTipBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::ToolTipText, Qt::white);
    // setColor() without a group writes the role for every group, so the disabled colours must
    // come after the general ones or they would be overwritten. 97 of 255 is about 38 %.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 0, 97));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 0, 0, 97));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0, 0, 0, 97));
    return p;
}

// Fills a fixed template with the theme's colours. The greys and whites written out in it stay the
// same for every theme.
QString styleSheet(const ThemeColors &colors)
{
    const QString P = css(colors.primary);
    const QString L = css(colors.light);
    const QString D = css(colors.dark);
    // lighter(115) multiplies the colour's HSV value by 1.15: a value of 200 becomes 230.
    const QString hover = css(colors.primary.lighter(115));
    // The primary colour at alpha 26 of 255, about 10 %, so the ground shows through hovered and
    // selected items.
    const QString tint = css(QColor(colors.primary.red(), colors.primary.green(), colors.primary.blue(), 26));
    QString s = QStringLiteral(R"(
QDialog, QMessageBox { background: white; }
QToolTip { background: #424242; color: white; border: none; padding: 4px 8px; border-radius: 4px; }

QPushButton {
    background: %P; color: white; border: none; border-radius: 8px;
    padding: 16px 24px; min-height: 18px;
}
QPushButton:hover { background: %HOVER; }
QPushButton:pressed { background: %D; }
QPushButton:disabled { background: #BDBDBD; color: #F5F5F5; }
QPushButton[flat="true"] { background: transparent; color: %P; padding: 8px 12px; }
QPushButton[flat="true"]:hover { background: %TINT; }
QMessageBox QPushButton, QDialogButtonBox QPushButton { padding: 8px 20px; min-width: 64px; }

QToolButton { background: transparent; border: none; border-radius: 6px; color: %P; }
QToolButton:hover { background: %TINT; }

QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit, QComboBox {
    background: white; color: rgba(0,0,0,222);
    border: 1px solid #E0E0E0; border-radius: 16px; padding: 6px 12px;
    selection-background-color: %P; selection-color: white;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QDateEdit:focus, QTimeEdit:focus, QComboBox:focus { border: 1px solid %P; }
QComboBox::drop-down { border: none; width: 28px; subcontrol-origin: padding; subcontrol-position: center right; }
QComboBox::down-arrow { image: url(:/assets/icons/combo_arrow.svg); width: 14px; height: 14px; }
QComboBox QAbstractItemView { color: black; background: white; selection-background-color: %TINT; selection-color: black; }

QCheckBox { spacing: 8px; }
QCheckBox::indicator { width: 18px; height: 18px; border-radius: 4px; background: rgba(158,158,158,128); }
QCheckBox::indicator:checked { background: %P; image: url(:/assets/icons/check_white.svg); }
QRadioButton::indicator:checked { background: %P; border-radius: 7px; }

QMenuBar, QToolBar, QWidget[role="appBar"] { background: %P; color: white; }
QMenu { background: white; border: 1px solid #E0E0E0; padding: 4px 8px; }
QMenu::item { min-height: 48px; padding: 0 24px 0 12px; color: rgba(0,0,0,222); }
QMenu::item:selected { background: %TINT; }
QMenu::item:disabled { color: rgba(0,0,0,97); }
QMenu::separator { height: 1px; background: #E0E0E0; margin: 4px 0; }
QWidget[role="appBar"] QLabel, QWidget[role="appBar"] QToolButton { color: white; }

QFrame[role="card"] { background: rgba(255,255,255,204); border-radius: 20px; }

QProgressBar { border: none; background: #EEEEEE; border-radius: 4px; text-align: center; }
QProgressBar::chunk { background: %P; border-radius: 4px; }

QTabBar::tab { padding: 8px 16px; color: rgba(0,0,0,160); background: transparent; border: none; }
QTabBar::tab:selected { color: %P; border-bottom: 2px solid %P; }

QHeaderView::section { background: %L; color: white; border: none; padding: 6px; }
QTableView, QListView, QTreeView { background: white; border: none; selection-background-color: %TINT; selection-color: black; }

QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }
QScrollBar::handle:vertical { background: rgba(0,0,0,60); border-radius: 4px; min-height: 24px; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }
QScrollBar::handle:horizontal { background: rgba(0,0,0,60); border-radius: 4px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

QCalendarWidget QWidget#qt_calendar_navigationbar { background: %P; }
QCalendarWidget QToolButton { color: white; }
QCalendarWidget QAbstractItemView { color: rgba(0,0,0,222); selection-background-color: %P; selection-color: white; }
)");
    // Plain text replacement of every occurrence. No placeholder here begins with another one. A
    // new one such as %PRESSED would have to be replaced before %P, or it would end up as the
    // primary colour followed by "RESSED".
    s.replace(QLatin1String("%HOVER"), hover);
    s.replace(QLatin1String("%TINT"), tint);
    s.replace(QLatin1String("%P"), P);
    s.replace(QLatin1String("%L"), L);
    s.replace(QLatin1String("%D"), D);
    return s;
}

// Sets the style and the palette without touching the style sheet.
void applyPalette(const ThemeColors &colors)
{
    // The cast gives null when there is no application object or it is one without widgets; there
    // is nothing to colour then, and the call does nothing.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    static bool styled = false; // once: a style sheet hides the style's own name
    if (!styled) {
        app->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        styled = true;
    }
    // Set after the style, because installing a style can reset the application's palette. Later
    // calls change only the palette.
    app->setPalette(palette(colors));
}

void apply(const ThemeColors &colors)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    applyPalette(colors);
    // Replaces the whole application sheet, so a change of theme leaves no rules from the previous
    // colours behind.
    app->setStyleSheet(styleSheet(colors));
}

namespace {
void addFonts(std::initializer_list<const char *> files)
{
    for (const char *file : files) {
        // The font database keeps the data: the resource's uncompressed bytes
        // are shared rather than read into a copy.
        const QResource r(QString::fromLatin1(file));
        // Only uncompressed data can be handed over as it lies in the resource. fromRawData() does
        // not copy, so the bytes must stay in place as long as the font is in use. A compressed or
        // missing resource goes by its path instead, which leaves the unpacking to Qt.
        if (r.isValid() && r.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char *>(r.data()), qsizetype(r.size())));
        else
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
}
} // namespace

// Runs both stages at once, for a caller that has no need to put off the second.
void loadFonts()
{
    loadFirstWindowFonts();
    loadOtherFonts();
}

void loadFirstWindowFonts()
{
    // Each file costs the start a few milliseconds: the start screen's
    // weights (normal and bold) come first.
    addFonts({":/fonts/Kanit_400Regular.ttf", ":/fonts/Kanit_700Bold.ttf"});
    QFont font(QStringLiteral("Kanit"));
    // Kanit is tried first and Loma second; this list takes the place of the single family given
    // above.
    font.setFamilies({QStringLiteral("Kanit"), QStringLiteral("Loma")});
    font.setPointSize(11);
    font.setWeight(QFont::Normal);
    // With merging off, Qt does not search further fonts for characters these families lack.
    // loadOtherFonts() lifts this.
    font.setStyleStrategy(QFont::NoFontMerging);
    QApplication::setFont(font);
}

void loadOtherFonts()
{
    // The other weights the screens and printouts ask for (500, 600, 900;
    // Quicksand bold in the PromptPay mark); the others are never matched.
    addFonts({":/fonts/Kanit_500Medium.ttf", ":/fonts/Kanit_600SemiBold.ttf", ":/fonts/Kanit_900Black.ttf",
              ":/fonts/Quicksand_700Bold.ttf"});
    // Other scripts (a user's name, a product's) take glyphs from other fonts again.
    QFont font = QApplication::font();
    // PreferDefault replaces the no-merging strategy, while family, size and weight stay as the
    // first stage set them. QApplication::font() returns a copy, so it has to be set again to take
    // effect.
    font.setStyleStrategy(QFont::PreferDefault);
    QApplication::setFont(font);
}

} // namespace AppTheme
