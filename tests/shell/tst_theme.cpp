/*
 * Checks the colour themes from the stored id to the painted pixel, and the frame and navigator
 * that carry the pages. A theme id goes through the preference store into the single
 * DynamicThemeManager, which announces it; the application's style sheet and palette must then
 * follow. The picker, the logo and the page stack are tested on real widgets. The manager outlives
 * each test while init() clears the store, so a test that depends on the current theme sets or
 * loads it first.
 */
#include "AppTheme.h"
#include "Icons.h"
#include "DynamicThemeManager.h"
#include "MyApp.h"
#include "Navigator.h"
#include "TestSettings.h"
#include "ThemeManager.h"
#include "ThemeOptionCard.h"
#include "ThemeSelectionDialog.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QSvgRenderer>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestTheme : public QObject
{
    Q_OBJECT
    TestSettings settings;

private slots:
    // Clears the store alone; the manager keeps the theme of the test before.
    void init() { TestSettings::clear(); }

    void mapping_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ThemeColors>("colors");
        QTest::newRow("option0") << "option0" << ThemeColors::classic();
        QTest::newRow("option1") << "option1" << ThemeColors::coralRed();
        QTest::newRow("option2") << "option2" << ThemeColors::terracotta();
        QTest::newRow("option3") << "option3" << ThemeColors::wineRed();
        // An id that is not known falls back to Wine Red, which is not the default of an empty
        // store; that is Classic.
        QTest::newRow("misspelt") << "optoin1" << ThemeColors::wineRed();
        QTest::newRow("case differs") << "Option0" << ThemeColors::wineRed();
        QTest::newRow("empty") << "" << ThemeColors::wineRed();
    }
    void mapping()
    {
        QFETCH(QString, id);
        QFETCH(ThemeColors, colors);
        QCOMPARE(DynamicThemeManager::colorsFor(id), colors);
        // The same through the stored preference and loadTheme.
        prefs::set(prefs::selected_theme, id);
        auto &m = DynamicThemeManager::instance();
        // Attached after the preference is written, so it counts what loadTheme() announces and
        // nothing earlier.
        QSignalSpy changed(&m, &DynamicThemeManager::changed);
        QVERIFY(m.loadTheme());
        // The id is kept as stored, even a misspelt one; the fallback applies to the colours
        // alone.
        QCOMPARE(m.themeId(), id);
        QCOMPARE(m.colors(), colors);
        // One signal is expected even when the colours stay the same, as when the misspelt row
        // follows option3 and both are Wine Red.
        QCOMPARE(changed.count(), 1);
    }

    void palettes()
    {
        // Compared with the alpha byte included, so a colour that is not fully opaque fails too.
        QCOMPARE(ThemeColors::classic().primary.rgba(), 0xFF83142Cu);
        QCOMPARE(ThemeColors::classic().dark.rgba(), 0xFF3A0A14u);
        QCOMPARE(ThemeColors::classic().light.rgba(), 0xFFA73449u);
        QCOMPARE(ThemeColors::coralRed().light.rgba(), 0xFFFF8A95u);
        QCOMPARE(ThemeColors::terracotta().dark.rgba(), 0xFFB4402Fu);
        QCOMPARE(ThemeColors::wineRed().primary.rgba(), 0xFF9B4F5Cu);
        QCOMPARE(ThemeColors::wineRed().light.rgba(), 0xFFC97B8Au);
    }

    void emptyStoreGivesClassic()
    {
        auto &m = DynamicThemeManager::instance();
        // Moves the manager away from Classic first; otherwise the checks below could pass without
        // loadTheme() doing anything.
        QVERIFY(QCoro::waitFor(m.changeTheme("option3")));
        TestSettings::clear();
        QVERIFY(m.loadTheme());
        QCOMPARE(m.themeId(), QStringLiteral("option0"));
        QCOMPARE(m.colors(), ThemeColors::classic());
    }

    // After a successful change the store, the manager and the signal must all agree. The refused
    // save in the next test shows that the store comes first.
    void changeStoresFirst()
    {
        auto &m = DynamicThemeManager::instance();
        QSignalSpy changed(&m, &DynamicThemeManager::changed);
        QVERIFY(QCoro::waitFor(m.changeTheme("option1")));
        QCOMPARE(prefs::stored(prefs::selected_theme).value_or(QString()), QStringLiteral("option1"));
        QCOMPARE(m.colors(), ThemeColors::coralRed());
        QCOMPARE(changed.count(), 1);
    }

    // A store that cannot be written leaves the theme as it was, unannounced.
    void failedSaveChangesNothing()
    {
        auto &m = DynamicThemeManager::instance();
        QVERIFY(QCoro::waitFor(m.changeTheme("option2")));
        QString file = PreferenceStore().fileName();
        // The save above has created the file. A folder of the same name then takes its place, so
        // the store can be neither read nor written as a file.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
        // Runs on every way out, including a failed check or the skip below, so later tests find a
        // usable path again.
        const auto restore = qScopeGuard([&] { QDir(file).removeRecursively(); });
        if (PreferenceStore().problem().isEmpty())
            QSKIP("this platform reads a folder as an empty store");
        QSignalSpy changed(&m, &DynamicThemeManager::changed);
        // ignoreMessage() also demands the warning: the test fails if it does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error saving theme: "));
        QVERIFY(!QCoro::waitFor(m.changeTheme("option0")));
        QCOMPARE(m.themeId(), QStringLiteral("option2"));
        QCOMPARE(m.colors(), ThemeColors::terracotta());
        QCOMPARE(changed.count(), 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error loading theme: "));
        // A failed load keeps the current theme as well, instead of falling back to Classic.
        QVERIFY(!m.loadTheme());
        QCOMPARE(m.themeId(), QStringLiteral("option2"));
    }

    void themeList()
    {
        const auto &list = ThemeManager::themes();
        // Checked before the entries are used, since list[3] below needs four of them.
        QCOMPARE(list.size(), 4);
        QStringList ids, en;
        for (const auto &o : list) {
            ids << o.id;
            en << o.nameEn;
            // The colour on a card must be the primary of the theme it applies, so the two tables
            // cannot drift apart.
            QCOMPARE(o.color, DynamicThemeManager::colorsFor(o.id).primary);
        }
        QCOMPARE(ids, (QStringList{"option0", "option1", "option2", "option3"}));
        QCOMPARE(en, (QStringList{"Classic", "Coral Red", "Terracotta", "Wine Red"}));
        QCOMPARE(list[3].description, QStringLiteral("หรูหรา เหมาะร้าน Fine Dining"));
        // In a full run the manager still holds option2 from the test before, yet the cleared
        // store makes the answer the Classic primary.
        QCOMPARE(ThemeManager::currentPrimaryColor().rgba(), 0xFF83142Cu);
    }

    void picker_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("selectedAtStart");
        QTest::addColumn<QString>("applied");
        QTest::newRow("stored option3") << "option3" << QStringList{} << "option3" << "option3";
        // No card matches, so none is selected, and Apply without a tap hands the unknown id back
        // unchanged.
        QTest::newRow("unknown id passes on") << "optoin9" << QStringList{} << "" << "optoin9";
        QTest::newRow("two taps, last wins") << "option0" << QStringList{"option2", "option1"} << "option0" << "option1";
    }
    void picker()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, taps);
        QFETCH(QString, selectedAtStart);
        QFETCH(QString, applied);
        QStringList reported;
        ThemeSelectionDialog dialog(current, [&](const QString &id) { reported << id; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Ids are appended, so two selected cards would give a text such as option0option1 and
        // fail the comparison.
        QString selected;
        for (ThemeOptionCard *c : dialog.cards())
            if (c->isSelected())
                selected += c->option().id;
        QCOMPARE(selected, selectedAtStart);
        for (const QString &id : taps) {
            // Cards carry their theme id as object name, which is how a tap in the table finds its
            // card.
            ThemeOptionCard *card = dialog.findChild<ThemeOptionCard *>(id);
            QVERIFY(card);
            QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() / 3));
            QVERIFY(card->isSelected());
        }
        // Tapping only selects; nothing is reported until Apply.
        QVERIFY(reported.isEmpty());
        dialog.applyButton()->click();
        QCOMPARE(reported, QStringList{applied});
        QVERIFY(dialog.isVisible()); // Apply leaves the dialog open
        dialog.cancelButton()->click();
        QVERIFY(!dialog.isVisible());
        // Still one report, so Cancel neither repeats the choice nor takes it back.
        QCOMPARE(reported.size(), 1);
    }

    // The picker keeps the Classic accent whatever theme is current.
    void pickerAccentIsFixed()
    {
        // Terracotta is current here, so an accent that followed the theme would show a different
        // colour from the one expected below.
        QVERIFY(QCoro::waitFor(DynamicThemeManager::instance().changeTheme("option2")));
        ThemeSelectionDialog dialog("option2", nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage img = dialog.applyButton()->grab().toImage();
        // Six pixels in from the left at mid height lies on the button's own background, clear of
        // the centred label.
        QCOMPARE(img.pixelColor(6, img.height() / 2).rgb(), QColor::fromRgba(0xFF83142C).rgb());
    }

    void styleSheetFollowsTheme()
    {
        auto &m = DynamicThemeManager::instance();
        QVERIFY(QCoro::waitFor(m.changeTheme("option0")));
        // The frame must exist before the checks: they look at the style sheet and palette of the
        // whole application, not of one window.
        MyApp frame;
        const QString classic = AppTheme::css(ThemeColors::classic().primary);
        const QString terra = AppTheme::css(ThemeColors::terracotta().primary);
        QVERIFY(qApp->styleSheet().contains(classic));
        QCOMPARE(qApp->palette().color(QPalette::Highlight), ThemeColors::classic().primary);
        // Nothing is called on the frame after this, so the new look has to arrive through the
        // change itself.
        QVERIFY(QCoro::waitFor(m.changeTheme("option2")));
        QVERIFY(qApp->styleSheet().contains(terra));
        // The old colour must be gone: the sheet is replaced, not added to.
        QVERIFY(!qApp->styleSheet().contains(classic));
        QCOMPARE(qApp->palette().color(QPalette::Highlight), ThemeColors::terracotta().primary);
        // A raised button really paints in the primary colour.
        QPushButton b("OK");
        // A fixed size keeps the sampled point (6, 24) at mid height near the left edge.
        b.resize(120, 48);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QCOMPARE(b.grab().toImage().pixelColor(6, 24).rgb(), ThemeColors::terracotta().primary.rgb());
    }

    // The logo is drawn in code so the first window needs no Qt Svg; it must
    // still be the picture of logo.svg, at every size a window asks for.
    void logoIsTheSvgPicture_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("16") << 16;
        QTest::newRow("32") << 32;
        QTest::newRow("120 (start page)") << 120;
        QTest::newRow("256") << 256;
    }
    void logoIsTheSvgPicture()
    {
        QFETCH(int, size);
        // A pixel ratio of 1 makes the pixmap exactly size x size, and the common format makes
        // both pictures comparable pixel by pixel.
        const QImage drawn = Icons::logo(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage svg(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the renderer leaves the area around the shape
        // untouched.
        svg.fill(Qt::transparent);
        {
            // The block ends the painter before the pixels of svg are read.
            QSvgRenderer renderer(QStringLiteral(":/assets/images/logo.svg"));
            QVERIFY(renderer.isValid());
            QPainter p(&svg);
            p.setRenderHint(QPainter::Antialiasing);
            renderer.render(&p);
        }
        // Must come before the loop, which reads both pictures with the same coordinates.
        QCOMPARE(drawn.size(), svg.size());
        // Edges may differ by a shade of antialiasing; a shape out of place
        // or a wrong colour differs by far more, over many pixels.
        int off = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = drawn.pixel(x, y), b = svg.pixel(x, y);
                // Takes the largest difference of the four channels, so a shift in one colour is
                // not averaged away.
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                if (d > 24)
                    ++off;
            }
        // At most one pixel in a hundred may be off, in whole numbers: 2 of 256 at size 16, 144 of
        // 14400 at size 120.
        QVERIFY2(off <= size * size / 100, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(off).arg(size * size)));
        // The window's icon carries the sizes a window manager asks for.
        const QList<QSize> sizes = Icons::logoIcon().availableSizes();
        QCOMPARE(sizes.size(), 4);
    }

    void frameAndNavigator()
    {
        // The factories are static and shared by all frames. Without them the frame falls back to
        // its plain first page, which the name check below expects.
        MyApp::setFirstPageFactory(nullptr);
        MyApp::setHomeRouteFactory(nullptr);
        MyApp frame;
        QCOMPARE(MyApp::instance(), &frame);
        QCOMPARE(frame.windowTitle(), QStringLiteral("Brontel"));
        frame.start();
        Navigator *nav = frame.navigator();
        QCOMPARE(nav->depth(), 1);
        QVERIFY(nav->top()->objectName() == QStringLiteral("plainFirstPage"));
        QVERIFY(!nav->pop()); // the first page stays

        int homes = 0;
        MyApp::setHomeRouteFactory([&] {
            // Counts the pages built, to show that a route builds a new one each time and does not
            // reuse the last.
            ++homes;
            auto *w = new QLabel("home");
            w->setObjectName("home");
            return w;
        });
        QVERIFY(nav->pushNamed("/home"));
        QVERIFY(nav->pushNamed("/home"));
        QCOMPARE(homes, 2); // a fresh page each time
        QVERIFY(!nav->pushNamed("/nowhere"));
        // The first page and two home pages; the unknown route added nothing.
        QCOMPARE(nav->depth(), 3);
        // A QPointer turns null when its widget is deleted, so the test can wait for that without
        // touching a dead pointer.
        QPointer<QWidget> second = nav->top();
        QVERIFY(nav->pop());
        QTRY_VERIFY(!second); // deleted once popped
        auto *replacement = new QLabel("other");
        nav->replace(replacement);
        // Two pages before and two after: replace() swaps the top page instead of stacking
        // another.
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(nav->top(), replacement);
        // The factory holds a reference to the local homes, so it must not outlive this function.
        MyApp::setHomeRouteFactory(nullptr);
    }

    void pushForResult()
    {
        MyApp frame;
        frame.start();
        Navigator *nav = frame.navigator();
        std::optional<QVariant> got;
        auto *page = new QWidget;
        // Captures page by reference, so the second run() pushes the widget assigned to it by
        // then.
        auto run = [&]() -> QCoro::Task<void> { got = co_await nav->pushForResult(page); };
        run();
        QCOMPARE(nav->top(), page);
        // Closes the page with a value, which becomes the result of the co_await.
        closeRoute(page, QStringLiteral("4006381333931"));
        QTRY_VERIFY(got.has_value());
        QCOMPARE(got->toString(), QStringLiteral("4006381333931"));

        // Without this the next wait would pass at once on the old value.
        got.reset();
        page = new QWidget;
        run();
        QVERIFY(nav->pop()); // back without a value
        QTRY_VERIFY(got.has_value());
        // Going back still completes the wait, but with an invalid QVariant, so a caller can tell
        // it from a real answer.
        QVERIFY(!got->isValid());
    }

    void transitionsEndInPlace_data()
    {
        QTest::addColumn<int>("transition");
        QTest::newRow("fade") << int(Navigator::Transition::Fade);
        QTest::newRow("slide") << int(Navigator::Transition::Slide);
    }
    void transitionsEndInPlace()
    {
        QFETCH(int, transition);
        MyApp frame;
        frame.resize(400, 300);
        frame.start();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        auto *page = new QLabel("page");
        frame.navigator()->push(page, Navigator::Transition(transition), 100);
        // The new page counts as the top at once, while the transition is still running.
        QCOMPARE(frame.navigator()->top(), page);
        // One wait covers both kinds: a finished fade leaves no graphics effect behind, and a
        // finished slide leaves the page at the origin.
        QTRY_VERIFY_WITH_TIMEOUT(!page->graphicsEffect() && page->pos() == QPoint(0, 0), 10000);
        QCOMPARE(page->size(), frame.navigator()->size());
    }

    void bottomInsetRemoved()
    {
        // The order is left, top, right, bottom: 4, 24 and 6 pass through and the bottom 48
        // becomes 0.
        QCOMPARE(MyApp::pageInsets(QMargins(4, 24, 6, 48)), QMargins(4, 24, 6, 0));
        MyApp frame;
        QSignalSpy spy(&frame, &MyApp::insetsChanged);
        // insets() must give the reduced margins, not the ones passed in, and the change is
        // announced once.
        frame.setAmbientInsets(QMargins(0, 30, 0, 40));
        QCOMPARE(frame.insets(), QMargins(0, 30, 0, 0));
        QCOMPARE(spy.count(), 1);
    }
};

// The widgets, palette and style sheet tested here need a full QApplication.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
