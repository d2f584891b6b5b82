// The statistics window: its layout, the per-cent texts in any locale and
// the figures of the list.

#include "HiScore.h"
#include "Statik.h"

#include <QColor>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// glibc keeps the search list it builds from LOCPATH in setlocale and
// newlocale; that memory is the C library's, not ours.
#define OHNE_LECKSUCHE __lsan::ScopedDisabler ohneLecksuche
#else
#define OHNE_LECKSUCHE
#endif

namespace {

// The names are tried in order, because systems name the German UTF-8 locale in different ways.
const char* const DeutscheNamen[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};

// The German locale (decimal comma) for the C and C++ libraries and for Qt.
// Where it is not installed it is built in the test's own directory.
bool SetzenDeutsch() {
    // Qt's default locale is always set to German, even when the C library cannot switch; the
    // return value only tells whether the C and C++ libraries did.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto versuchen = [] {
        // Leak checking is off for the scope of the lambda only.
        OHNE_LECKSUCHE;
        for (const char* name : DeutscheNamen)
            if (std::setlocale(LC_ALL, name)) {
                // std::locale(name) throws for an unknown name, so it is built only after
                // setlocale has accepted the same name.
                std::locale::global(std::locale(name));
                return true;
            }
        return false;
    };
    if (versuchen())
        return true;
    const QString ordner = QDir::currentPath() + QStringLiteral("/locale");
    QDir().mkpath(ordner);
    // execute() waits for localedef to finish; its exit status is not checked, and only the second
    // try decides the result.
    QProcess::execute(QStringLiteral("localedef"),
                      {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                       QStringLiteral("UTF-8"), ordner + QStringLiteral("/de_DE.UTF-8")});
    // glibc looks up locales under LOCPATH, so it must be set before the second try to find the
    // locale just built.
    qputenv("LOCPATH", ordner.toLocal8Bit());
    return versuchen();
}

// Switches Qt, the C library and the C++ library back to the C locale (decimal point) together.
void SetzenC() {
    OHNE_LECKSUCHE;
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

} // namespace

class TestStatistik : public QObject {
    Q_OBJECT
    bool deutsch = false;
    std::unique_ptr<TStatistik> fenster;

    // Every place is first cleared to a default entry; the given points then fill places 1, 2, …
    // in the order given, unsorted.
    void SetzenPunkte(const QList<int>& punkte) {
        for (int k = 1; k <= HighscorePlaetze; ++k)
            Highscoreliste[k] = THighscoreEintrag{};
        int k = 1;
        for (int p : punkte)
            Highscoreliste[k++].Punkte = p;
    }

private slots:
    void initTestCase() {
        deutsch = SetzenDeutsch();
        if (deutsch)
            QCOMPARE(std::localeconv()->decimal_point, ",");
        else
            qWarning("no German locale: the texts are checked in the C locale only");
    }
    void init() { fenster = std::make_unique<TStatistik>(); }
    void cleanup() { fenster.reset(); }

    // Both locales expect the same text with a decimal point, so FormatierenProzent must not
    // follow the locale; values are per cent of 649, for example 327 / 649 = 50.38 %, shown as "
    // 50.4 %", and the number is padded to five characters, which larger values exceed.
    void prozent_data() {
        QTest::addColumn<bool>("inDeutsch");
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("text");
        const struct {
            int wert;
            const char* text;
        } faelle[] = {{649, "100.0 %"},
                      {6, "  0.9 %"},
                      {327, " 50.4 %"},
                      {0, "  0.0 %"},
                      {100, " 15.4 %"},
                      {1000, "154.1 %"},
                      {-5, " -0.8 %"},
                      {-1, " -0.2 %"},
                      {std::numeric_limits<std::int32_t>::max(), "330891162.9 %"},
                      {std::numeric_limits<std::int32_t>::min(), "-330891163.0 %"}};
        for (bool inDeutsch : {false, true})
            for (const auto& f : faelle)
                QTest::addRow("%s %d", inDeutsch ? "deutsch" : "C", f.wert)
                    << inDeutsch << f.wert << QString::fromLatin1(f.text);
    }

    void prozent() {
        QFETCH(bool, inDeutsch);
        QFETCH(int, wert);
        QFETCH(QString, text);
        // German rows are skipped when initTestCase could not set up a German locale.
        if (inDeutsch && !deutsch)
            QSKIP("no German locale");
        if (!inDeutsch)
            SetzenC();
        // The text is produced before the German locale is restored, which happens only after a C
        // row; German rows run entirely in German.
        const std::string ergebnis = FormatierenProzent(wert);
        if (deutsch)
            SetzenDeutsch();
        QCOMPARE(QString::fromLatin1(ergebnis), text);
    }

    void aufbau() {
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Statistik"));
        const Qt::WindowFlags flags = fenster->windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        for (Qt::WindowType knopf :
             {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
              Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
            QVERIFY(!flags.testFlag(knopf));
        QCOMPARE(fenster->minimumSize(), QSize(287, 273));
        QCOMPARE(fenster->maximumSize(), QSize(287, 273));
        // The position is that of the frame, as the window system draws it.
        fenster->show();
        // This checks the top-left corner of the frame, not that of the client area.
        QCOMPARE(fenster->frameGeometry().topLeft(), QPoint(454, 247));
        QCOMPARE(fenster->size(), QSize(287, 273));

        enum Art { Titel, Text, Zahl };
        const struct {
            QLabel* feld;
            QRect ort;
            Art art;
            const char* text;
        } felder[] = {
            {fenster->Label1, {6, 10, 120, 22}, Titel, "System"},
            {fenster->Label2, {6, 40, 120, 22}, Text, "Maximum :"},
            {fenster->Label3, {6, 66, 120, 22}, Text, "Minimum :"},
            {fenster->Label4, {6, 92, 120, 22}, Text, "Mittelwert :"},
            {fenster->Label5, {140, 40, 60, 22}, Zahl, "649"},
            {fenster->Label6, {140, 66, 60, 22}, Zahl, "  6"},
            {fenster->Label7, {140, 92, 60, 22}, Zahl, "327"},
            {fenster->Label15, {220, 40, 60, 22}, Zahl, "100.0 %"},
            {fenster->Label16, {220, 66, 60, 22}, Zahl, "  0.9 %"},
            {fenster->Label17, {220, 92, 60, 22}, Zahl, " 50.4 %"},
            {fenster->Label14, {6, 128, 120, 22}, Titel, "Highscoreliste"},
            {fenster->Label8, {6, 158, 120, 22}, Text, "Maximum :"},
            {fenster->Label9, {6, 184, 120, 22}, Text, "Minimum :"},
            {fenster->Label10, {6, 210, 120, 22}, Text, "Mittelwert :"},
            {fenster->Label11, {140, 158, 60, 22}, Zahl, nullptr},
            {fenster->Label12, {140, 184, 60, 22}, Zahl, nullptr},
            {fenster->Label13, {140, 210, 60, 22}, Zahl, nullptr},
            {fenster->Label18, {220, 158, 60, 22}, Zahl, nullptr},
            {fenster->Label19, {220, 184, 60, 22}, Zahl, nullptr},
            {fenster->Label20, {220, 210, 60, 22}, Zahl, nullptr},
        };
        const QColor fensterText = fenster->palette().color(QPalette::WindowText);
        for (const auto& f : felder) {
            QVERIFY(f.feld);
            // The object name serves as the failure message, since the geometry comparison alone
            // does not say which label failed.
            const QByteArray name = f.feld->objectName().toLatin1();
            QVERIFY2(f.feld->geometry() == f.ort, name.constData());
            QCOMPARE(f.feld->font().family(), QStringLiteral("Arial"));
            QCOMPARE(f.feld->font().pixelSize(), 15);
            QCOMPARE(f.feld->alignment().testFlag(Qt::AlignRight), f.art == Zahl);
            QCOMPARE(f.feld->palette().color(QPalette::WindowText),
                     f.art == Titel ? QColor(0, 0, 128) : fensterText);
            if (f.text)
                QCOMPARE(f.feld->text(), QString::fromLatin1(f.text));
        }
        QCOMPARE(fenster->OKButton->text(), QStringLiteral("OK"));
        QCOMPARE(fenster->OKButton->geometry(), QRect(107, 240, 75, 25));
        QVERIFY(fenster->OKButton->isDefault());
    }

    void zahlen_data() {
        QTest::addColumn<QList<int>>("punkte");
        QTest::addColumn<QStringList>("maximum");
        QTest::addColumn<QStringList>("minimum");
        QTest::addColumn<QStringList>("mittelwert");
        // All 25 places at 0 give 0 and "  0.0 %" for maximum, minimum and mean alike.
        const QStringList null{"  0", "  0.0 %"};

        QTest::newRow("keine Datei") << QList<int>{} << null << null << null;
        QList<int> summe1249(25, 50);
        summe1249[0] = 49; // 24 x 50 + 49
        // The mean is 1249 / 25 = 49.96, shown as " 49": it is cut off, not rounded, and the per
        // cent is worked out from 49, 49 / 649 = 7.55 %, shown as "  7.6 %".
        QTest::newRow("1249 in 25 Eintraegen")
            << summe1249 << QStringList{" 50", "  7.7 %"} << QStringList{" 49", "  7.6 %"}
            << QStringList{" 49", "  7.6 %"};
        QTest::newRow("wenige Eintraege, ungeordnet")
            << QList<int>{100, 0, 300, 200} << QStringList{"300", " 46.2 %"} << null
            << QStringList{" 24", "  3.7 %"};
        QTest::newRow("ueber 649 und unter 0")
            << QList<int>{-5, 0, 1000} << QStringList{"1000", "154.1 %"}
            << QStringList{" -5", " -0.8 %"} << QStringList{" 39", "  6.0 %"};
        QTest::newRow("negativer Mittelwert gegen null")
            << QList<int>{-30} << null << QStringList{"-30", " -4.6 %"}
            << QStringList{" -1", " -0.2 %"};
        const int groesste = std::numeric_limits<std::int32_t>::max();
        // A sum of 25 times 2147483647 would overflow a 32-bit integer, yet the mean must come out
        // as that value again.
        QTest::newRow("grosse Punkte ohne Ueberlauf")
            << QList<int>(25, groesste) << QStringList{"2147483647", "330891162.9 %"}
            << QStringList{"2147483647", "330891162.9 %"}
            << QStringList{"2147483647", "330891162.9 %"};
    }

    void zahlen() {
        QFETCH(QList<int>, punkte);
        QFETCH(QStringList, maximum);
        QFETCH(QStringList, minimum);
        QFETCH(QStringList, mittelwert);
        SetzenPunkte(punkte);
        fenster->show();

        QCOMPARE((QStringList{fenster->Label5->text(), fenster->Label15->text()}),
                 (QStringList{"649", "100.0 %"}));
        QCOMPARE((QStringList{fenster->Label6->text(), fenster->Label16->text()}),
                 (QStringList{"  6", "  0.9 %"}));
        QCOMPARE((QStringList{fenster->Label7->text(), fenster->Label17->text()}),
                 (QStringList{"327", " 50.4 %"}));
        QCOMPARE((QStringList{fenster->Label11->text(), fenster->Label18->text()}), maximum);
        QCOMPARE((QStringList{fenster->Label12->text(), fenster->Label19->text()}), minimum);
        QCOMPARE((QStringList{fenster->Label13->text(), fenster->Label20->text()}), mittelwert);

        // The list is left in points order.
        for (int k = 2; k <= HighscorePlaetze; ++k)
            QVERIFY(Highscoreliste[k - 1].Punkte >= Highscoreliste[k].Punkte);
    }

    void jedesZeigenRechnetNeu() {
        SetzenPunkte({});
        fenster->show();
        fenster->close();
        SetzenPunkte({649});
        fenster->show();
        QCOMPARE(fenster->Label11->text(), QStringLiteral("649"));
        // 649 / 25 = 25.96, cut off to 25; the figures from the earlier, empty showing do not
        // remain.
        QCOMPARE(fenster->Label13->text(), QStringLiteral(" 25"));
    }

    void okUndEnterSchliessen() {
        fenster->show();
        QTest::mouseClick(fenster->OKButton, Qt::LeftButton);
        QVERIFY(!fenster->isVisible());
        // OK accepts the dialog, and because it is the default button, Return closes the window as
        // well.
        QCOMPARE(fenster->result(), int(QDialog::Accepted));
        fenster->show();
        QTest::keyClick(fenster.get(), Qt::Key_Return);
        QVERIFY(!fenster->isVisible());
    }

    // There is no cancel button: Escape, also from the focused "OK", does nothing.
    void escapeSchliesstNicht() {
        fenster->show();
        QTest::keyClick(fenster.get(), Qt::Key_Escape);
        // Escape sent to the focused OK button also leaves the window open.
        QTest::keyClick(fenster->OKButton, Qt::Key_Escape);
        QVERIFY(fenster->isVisible());
        fenster->close();
    }
};

QTEST_MAIN(TestStatistik)
#include "test_statistik.moc"
