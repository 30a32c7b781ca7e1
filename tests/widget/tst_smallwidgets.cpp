// The small widgets: key rows, side-bar entries, the frame animation, the
// ripple animation, the aspect-ratio label and the tray menu.
#include "widget/common/aspectratiopixmaplabel.h"
#include "widget/common/custommenu.h"
#include "widget/common/cwidgetae.h"
#include "widget/common/iconbutton.h"
#include "widget/common/imagebutton.h"
#include "widget/common/loadinganimbase.h"
#include "widget/common/ripplewave.h"
#include "widget/el/button.h"

#include "imageprobe.h"
#include "widgettestkit.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Exercises each small widget through its public methods and compares its state, its signals or
// the pixels it paints with fixed values. Most widgets live on the stack of their own test, so no
// state passes from one test to the next. Animations are stepped by hand, with grab(),
// setCurrentTime() or setAngle(), so that results do not depend on timing. Tests of the frame
// animation write their own coloured PNG files into temporary folders, which lets a pixel's colour
// tell which file was shown.
class TstSmallWidgets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void iconPaths_data();
    void iconPaths();
    void unknownIconTypeShowsVoice();
    void keyRowClicksAndLocks();
    void sideBarEntrySelection();
    void sideBarEntryText();
    void animationReadsFolderInNameOrder();
    void emptyFolderKeepsPreviousFrames();
    void sameFolderAgainDoesNothing();
    void subFolderCountsAsEmptyFrame();
    void microphoneFramesAreCompiledIn();
    void loadingAnimationStartsAndStops();
    void rippleOpacity_data();
    void rippleOpacity();
    void rippleRingsAt150();
    void ripplePaintsDiscAndPicture();
    void aspectRatioLabel_data();
    void aspectRatioLabel();
    void trayMenuFlags();
};

namespace {
// A single flat colour keeps its value when it is scaled, so one pixel is enough to recognise the
// frame.
QImage frameImage(const QColor& colour)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Writes one PNG for each name into an existing folder and returns the paths in the order given,
// not sorted. Colours follow that same order, red, green, blue, yellow, and start again with the
// fifth name.
QStringList writeFrames(const QString& dir, const QStringList& names)
{
    QStringList paths;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    int i = 0;
    for (const QString& name : names) {
        const QString path = dir + QLatin1Char('/') + name;
        frameImage(colours[i++ % 4]).save(path, "PNG");
        paths << path;
    }
    return paths;
}
}

void TstSmallWidgets::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(false));
}

void TstSmallWidgets::iconPaths_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::newRow("voice") << 0 << ":/resources/icons/icon_voice.png";
    QTest::newRow("wheel") << 1 << ":/resources/icons/icon_wheel.png";
    QTest::newRow("translation") << 2 << ":/resources/icons/icon_trans.png";
    // Types 3 and 4 share one picture on purpose of this table, so the path alone does not tell
    // them apart.
    QTest::newRow("assistant") << 3 << ":/resources/icons/icon_Akey.png";
    QTest::newRow("A") << 4 << ":/resources/icons/icon_Akey.png";
    QTest::newRow("search") << 5 << ":/resources/icons/icon_search.png";
    QTest::newRow("M") << 6 << ":/resources/icons/icon_Mkey.png";
    QTest::newRow("AI") << 7 << ":/resources/icons/icon_AIkey.png";
    // Values on either side of the known range, 9 and -1, are expected to fall back to the voice
    // icon.
    QTest::newRow("unknown 9") << 9 << ":/resources/icons/icon_voice.png";
    QTest::newRow("negative") << -1 << ":/resources/icons/icon_voice.png";
}

void TstSmallWidgets::iconPaths()
{
    QFETCH(int, type);
    QFETCH(QString, path);
    QCOMPARE(IconButton::iconPath(type), path);
    // The path must also exist among the compiled-in resources; a matching string alone would not
    // show that the picture is there.
    QVERIFY2(QFile::exists(path), qPrintable(path));
}

void TstSmallWidgets::unknownIconTypeShowsVoice()
{
    // Starts with the wheel, not with voice, so that a call that ignored the unknown type would
    // leave the wrong picture and be noticed.
    IconButton row(QStringLiteral("语音输入"), IconButton::IBT_WHEEL);
    const QImage wheel = row.iconPicture()->pixmap(Qt::ReturnByValue).toImage();
    row.setIconType(IconButton::IconButtonType(9));
    const QImage shown = row.iconPicture()->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), QSize(30, 30));
    QVERIFY(shown != wheel);
    // The reference is drawn from the same file at the same 30x30 size, so the two images can be
    // compared pixel for pixel.
    QCOMPARE(shown, QIcon(QStringLiteral(":/resources/icons/icon_voice.png")).pixmap(30, 30).toImage());
}

void TstSmallWidgets::keyRowClicksAndLocks()
{
    IconButton row(QStringLiteral("语音输入"), IconButton::IBT_VOICE);
    // The row has to be shown first, because isVisible() is false for every child of a hidden
    // parent.
    row.show();
    QCOMPARE(row.height(), 36);
    QCOMPARE(row.iconPicture()->size(), QSize(30, 30));
    QCOMPARE(row.button()->height(), 30);
    QVERIFY(!row.lockedTextLabel()->isVisible());
    // The signal is named rightClick, yet it is a left click on the inner button that must emit
    // it.
    QSignalSpy clicks(&row, &IconButton::rightClick);
    QTest::mouseClick(row.button(), Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);

    // Sets both texts without changing which of the two is on show; that choice belongs to
    // showLockedText() and showButton().
    row.setTexts(QStringLiteral("翻译"), QStringLiteral("固定"));
    QCOMPARE(row.button()->text(), QStringLiteral("翻译"));
    QCOMPARE(row.lockedTextLabel()->text(), QStringLiteral("固定"));
    row.showLockedText(QStringLiteral("语音键"));
    QVERIFY(!row.button()->isVisible());
    QVERIFY(row.lockedTextLabel()->isVisible());
    QCOMPARE(row.lockedTextLabel()->text(), QStringLiteral("语音键"));
    QVERIFY(row.iconPicture()->isVisible());
    // isVisibleTo() leaves the state of the row itself out of account, so this shows that the
    // button was hidden in its own right.
    QVERIFY(!row.button()->isVisibleTo(&row));

    // And back: the button clicks again, the fixed text is gone.
    row.showButton();
    QVERIFY(row.button()->isVisible());
    QVERIFY(!row.lockedTextLabel()->isVisible());
    QTest::mouseClick(row.button(), Qt::LeftButton);
    // The spy keeps counting over the whole test: one click before the lock and one after it make
    // 2.
    QCOMPARE(clicks.size(), 2);
}

void TstSmallWidgets::sideBarEntrySelection()
{
    ImageButton entry(QStringLiteral("智能设置"), QStringLiteral("fa-solid fa-robot"), 0xffd43b);
    QCOMPARE(entry.iconSize(), QSize(24, 24));
    QCOMPARE(entry.height(), 40);
    // In the unselected state the colour is read back as the plain number given to the
    // constructor; once selected it is read as a QColor.
    QCOMPARE(entry.iconOptions().value("color").toInt(), 0xffd43b);
    QCOMPARE(entry.iconOptions().value("color-active").value<QColor>(), QColor(0x40, 0x9e, 0xff));
    QCOMPARE(entry.iconOptions().value("color-selected").value<QColor>(), QColor(0x40, 0x9e, 0xff));
    QVERIFY(!entry.icon().isNull());

    entry.setSelected();
    // The three flags go together. Qt does not let the checked button of an auto-exclusive group
    // simply be unchecked, so going back has to clear exclusivity and checkability as well.
    QVERIFY(entry.isCheckable() && entry.isChecked() && entry.autoExclusive());
    QCOMPARE(entry.iconOptions().value("color").value<QColor>(), QColor(Qt::white));
    QCOMPARE(entry.iconOptions().value("color-active").value<QColor>(), QColor(Qt::white));
    const QImage white = entry.icon().pixmap(24, 24).toImage();

    entry.setUnselected();
    QVERIFY(!entry.isCheckable() && !entry.isChecked() && !entry.autoExclusive());
    QCOMPARE(entry.iconOptions().value("color").toInt(), 0xffd43b);
    QCOMPARE(entry.iconOptions().value("color-active").value<QColor>(), QColor(0x40, 0x9e, 0xff));
    // Compares the drawn icons as well as the options, which proves that the icon itself was made
    // anew with the old colour.
    QVERIFY(entry.icon().pixmap(24, 24).toImage() != white);
}

void TstSmallWidgets::sideBarEntryText()
{
    ImageButton entry(QStringLiteral("鼠标设置"), QStringLiteral("fa-solid fa-computer-mouse"), 0x606266);
    // The entry puts one space before the text it is given, and setButtonText() does the same, so
    // callers pass the bare text.
    QCOMPARE(entry.text(), QStringLiteral(" 鼠标设置"));
    QVERIFY(!entry.parent());
    entry.setButtonText(QStringLiteral("Mouse"));
    QCOMPARE(entry.text(), QStringLiteral(" Mouse"));
    QVERIFY(entry.styleSheet().contains(QStringLiteral(" padding-left: 20px;")));
    entry.setPaddingLeft(36);
    QVERIFY(entry.styleSheet().contains(QStringLiteral(" padding-left: 36px;")));
    // The old padding must be gone, not merely overruled by a later rule, and the rule for the
    // checked state must survive the change.
    QVERIFY(!entry.styleSheet().contains(QStringLiteral(" padding-left: 20px;")));
    QVERIFY(entry.styleSheet().contains(QStringLiteral("QPushButton:checked")));
}

void TstSmallWidgets::animationReadsFolderInNameOrder()
{
    QTemporaryDir dir;
    // Written out of order on purpose: v_02 is red, v_00 green and v_01 blue. Sorted by name that
    // becomes paths 1, 2 and 0.
    const QStringList paths = writeFrames(dir.path(), {"v_02.png", "v_00.png", "v_01.png"});
    CWidgetAE animation(dir.path());
    QCOMPARE(animation.frameFiles(), (QStringList{paths.at(1), paths.at(2), paths.at(0)}));
    QCOMPARE(animation.size(), QSize(200, 200));
    QVERIFY(animation.isRunning());
    // Every paint shows one frame and steps on, looping.
    animation.grab();
    // The widget is never shown, so each grab() causes the one paint that moves the counter: after
    // one it is 1, after three it is back at 0.
    QCOMPARE(animation.currentFrame(), 1);
    animation.grab();
    animation.grab();
    QCOMPARE(animation.currentFrame(), 0);
    const QImage shown = animation.grab().toImage();
    QCOMPARE(shown.pixelColor(100, 100), QColor(Qt::green));  // v_00, scaled up to 200x200
    animation.stop();
    QVERIFY(!animation.isRunning());
    animation.start();
    // The second start() checks that starting a running animation leaves it running.
    animation.start();
    QVERIFY(animation.isRunning());
}

void TstSmallWidgets::emptyFolderKeepsPreviousFrames()
{
    QTemporaryDir full, empty;
    writeFrames(full.path(), {"a.png", "b.png"});
    CWidgetAE animation(full.path());
    const QStringList before = animation.frameFiles();
    // Has to be set before the call that warns. Qt Test fails the test if the announced message
    // does not come, so this also checks the warning.
    QTest::ignoreMessage(QtWarningMsg, "AE Dir is Empty!");
    animation.setImgDir(empty.path());
    // The old list stays in place, but the animation is stopped and does not go on looping over
    // it.
    QCOMPARE(animation.frameFiles(), before);
    QVERIFY(!animation.isRunning());
}

void TstSmallWidgets::sameFolderAgainDoesNothing()
{
    QTemporaryDir empty;
    QTest::ignoreMessage(QtWarningMsg, "AE Dir is Empty!");
    CWidgetAE animation(empty.path());
    QVERIFY(!animation.isRunning());
    // No second warning, no change.
    animation.setImgDir(empty.path());
    QVERIFY(animation.frameFiles().isEmpty());

    QTemporaryDir full;
    writeFrames(full.path(), {"a.png"});
    animation.setImgDir(full.path());
    // Stopped by hand, so that a repeated setImgDir() that loaded the folder and started again
    // would show up in isRunning().
    animation.stop();
    animation.setImgDir(full.path());
    QVERIFY(!animation.isRunning());
}

void TstSmallWidgets::subFolderCountsAsEmptyFrame()
{
    QTemporaryDir dir;
    writeFrames(dir.path(), {"a.png"});
    // The name sorts after a.png, which makes the folder frame number 1.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("b_folder")));
    CWidgetAE animation(dir.path());
    QCOMPARE(animation.frameFiles().size(), 2);
    animation.grab();
    QCOMPARE(animation.currentFrame(), 1);
    // The first grab drew a.png and moved on to 1; this one draws the folder's turn and wraps to
    // 0. The centre must not be red, so nothing of a.png remains.
    const QImage empty = animation.grab().toImage();
    QCOMPARE(animation.currentFrame(), 0);
    QVERIFY(empty.pixelColor(100, 100) != QColor(Qt::red));
}

void TstSmallWidgets::microphoneFramesAreCompiledIn()
{
    CWidgetAE animation(QStringLiteral(":/resources/icons/mic_icon/"));
    QStringList names;
    for (const QString& path : animation.frameFiles())
        names << QFileInfo(path).fileName();
    QStringList expected;
    // Two digits padded with zeros give v_00 to v_27, so that sorting by name is also sorting by
    // number.
    for (int i = 0; i < 28; ++i)
        expected << QStringLiteral("v_%1.png").arg(i, 2, 10, QLatin1Char('0'));
    QCOMPARE(names, expected);
}

void TstSmallWidgets::loadingAnimationStartsAndStops()
{
    LoadingAnimBase base;
    QCOMPARE(base.size(), QSize(200, 200));
    QCOMPARE(base.angle(), 0.0);
    QPropertyAnimation* animation = base.animation();
    QCOMPARE(animation->propertyName(), QByteArray("angle"));
    QCOMPARE(animation->duration(), 2000);
    QCOMPARE(animation->loopCount(), -1);
    base.exec();
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QCOMPARE(animation->startValue().toDouble(), 0.0);
    QCOMPARE(animation->endValue().toDouble(), 360.0);
    // Jumps there without waiting: 500 of 2000 ms is a quarter of the way from 0 to 360, hence 90
    // degrees.
    animation->setCurrentTime(500);
    QCOMPARE(base.angle(), 90.0);
    // exec() works as a toggle: it starts a stopped animation and stops a running one. The paused
    // case below is stopped too, not resumed.
    base.exec();
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
    animation->start();
    animation->pause();
    base.exec();
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
}

void TstSmallWidgets::rippleOpacity_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("ring");
    QTest::addColumn<double>("opacity");  // negative: not drawn
    QTest::newRow("angle 0 ring 0") << 0.0 << 0 << -1.0;
    // The rows fit a ring that lives for 1080/7 degrees, about 154.3, and spends the first and the
    // last 360/7, about 51.4, fading. At 180/7 it is halfway in, at 90 it is full, and at 900/7 it
    // is halfway out.
    QTest::newRow("fading in") << 180.0 / 7 << 0 << 0.5;
    QTest::newRow("full") << 90.0 << 0 << 1.0;
    QTest::newRow("fading out") << 900.0 / 7 << 0 << 0.5;
    QTest::newRow("end of life") << 1080.0 / 7 << 0 << -1.0;
    QTest::newRow("ring 5 not yet") << 900.0 / 7 << 5 << -1.0;
    // Ring 5 begins at 900/7, about 128.6, and ends at 1980/7, about 282.9. At 282 it is 153.4
    // degrees old with 0.86 left, so its opacity is 0.86 / 51.4, about 0.017.
    QTest::newRow("ring 5 last light") << 282.0 << 5 << (1080.0 / 7 - (282.0 - 900.0 / 7)) / (360.0 / 7);
    QTest::newRow("above 1980/7") << 283.0 << 5 << -1.0;
    QTest::newRow("at 360") << 360.0 << 3 << -1.0;
}

void TstSmallWidgets::rippleOpacity()
{
    QFETCH(double, angle);
    QFETCH(int, ring);
    QFETCH(double, opacity);
    const double got = RippleWave::ringOpacity(angle, ring);
    // A negative result of whatever size means that the ring is not drawn; the other values are
    // fractions of sevenths, so a tiny rounding difference is allowed.
    if (opacity < 0)
        QVERIFY2(got < 0, qPrintable(QString::number(got)));
    else
        QVERIFY2(qAbs(got - opacity) < 1e-9, qPrintable(QString::number(got)));
}

void TstSmallWidgets::rippleRingsAt150()
{
    double o[RippleWave::kRings];
    for (int ring = 0; ring < RippleWave::kRings; ++ring)
        o[ring] = RippleWave::ringOpacity(150, ring);
    // With each ring starting 180/7 degrees after the one before, ring 0 is at about 0.08 and ring
    // 1 at 0.58 on the way out, while ring 4 is at 0.92 and ring 5 at 0.42 on the way in.
    QVERIFY(o[0] > 0 && o[0] < 1 && o[1] > 0 && o[1] < 1);
    QCOMPARE(o[2], 1.0);
    QCOMPARE(o[3], 1.0);
    QVERIFY(o[4] > 0 && o[4] < 1 && o[5] > 0 && o[5] < 1);
    QVERIFY(o[0] < o[1]);  // the older ring is further gone
    QVERIFY(o[5] < o[4]);  // the younger ring has only begun
}

void TstSmallWidgets::ripplePaintsDiscAndPicture()
{
    RippleWave wave;
    auto shot = [&wave](double angle) {
        wave.setAngle(angle);
        QImage image(wave.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        // Only DrawChildren is passed, so the widget's window background is left out and the white
        // fill stays visible wherever nothing is painted.
        wave.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QColor blue(75, 151, 247);
    const QImage none = shot(0);
    QVERIFY(ImageProbe::near(none.pixelColor(100 + 25, 100), blue, 10));  // the disc
    // The point 71 px right of the centre lies beyond the disc, so it is white at angle 0,
    // coloured at 150, and white again at 300, when the last ring has ended at about 282.9.
    QVERIFY(ImageProbe::near(none.pixelColor(100 + 71, 100), Qt::white, 4));
    // The white device picture sits on the disc.
    QVERIFY(ImageProbe::inkPixels(none, QRect(80, 80, 40, 40), blue) > 30);
    const QImage rings = shot(150);
    QVERIFY(ImageProbe::distance(rings.pixelColor(100 + 71, 100), Qt::white) > 40);  // ring 3, full
    QVERIFY(ImageProbe::near(shot(300).pixelColor(100 + 71, 100), Qt::white, 4));
}

void TstSmallWidgets::aspectRatioLabel_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QSize>("shown");
    // The sizes fit a box of 95 percent of the label: 100x50 becomes 95x47.5, rounded to 95x48,
    // and the largest square in it is 48x48.
    QTest::newRow("square in 100x50") << QSize(200, 200) << QSize(100, 50) << QSize(48, 48);
    // The box is 95x95 and a 2:1 picture fills its width; the height of 47.5 is cut to 47 here,
    // not rounded up.
    QTest::newRow("wide in 100x100") << QSize(400, 200) << QSize(100, 100) << QSize(95, 47);
    QTest::newRow("small grows") << QSize(10, 10) << QSize(60, 60) << QSize(57, 57);
}

void TstSmallWidgets::aspectRatioLabel()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, label);
    QFETCH(QSize, shown);
    AspectRatioPixmapLabel view;
    QCOMPARE(view.alignment(), Qt::AlignCenter);
    // The size policy and the 1x1 minimum let a layout shrink the label below its picture.
    // Otherwise the scaled picture's own size would hold the label open.
    QCOMPARE(view.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    QCOMPARE(view.minimumSize(), QSize(1, 1));
    QPixmap pixmap(picture);
    pixmap.fill(Qt::darkCyan);
    view.setPixmap(pixmap);
    view.resize(label);
    view.show();
    // Polls for a while, because the resize and show events that lead to the final scaling may
    // arrive only after show() returns.
    QTRY_COMPARE(view.pixmap(Qt::ReturnByValue).size(), shown);
}

void TstSmallWidgets::trayMenuFlags()
{
    CustomMenu menu;
    // Compares the complete set of flags, so an additional flag fails just as a lost one does.
    QCOMPARE(menu.windowFlags(), Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
}

QTEST_MAIN(TstSmallWidgets)
#include "tst_smallwidgets.moc"
