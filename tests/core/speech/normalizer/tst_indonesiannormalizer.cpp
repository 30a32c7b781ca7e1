/*
 * Rewrites spoken Indonesian amounts, units and symbols into their written form and compares the
 * outcome under two locales. The locale is passed in as an argument and decides the digit
 * grouping, so "5 juta rupiah" becomes "Rp5.000.000" or "Rp5000000". Other tests hold that the
 * process-wide locales stay as they were and that threads with different locales do not disturb
 * one another. The Indonesian half needs id_ID.utf8 on the machine.
 */
#include "core/speech/indonesiannormalizer.h"

#include <QThread>
#include <QtTest>

#include <clocale>

using namespace IndonesianNormalizer;

class TestIndonesianNormalizer : public QObject {
    Q_OBJECT
private slots:
    void rewrite_data()
    {
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("indonesian"); // under id_ID.utf8
        QTest::addColumn<QString>("classic");    // under the classic locale
        QTest::newRow("digits") << "5 juta rupiah" << "Rp5.000.000" << "Rp5000000";
        QTest::newRow("satu, any case") << "Satu Juta Rupiah" << "Rp1.000.000" << "Rp1000000";
        QTest::newRow("in a sentence") << "harganya 12 juta rupiah saja" << "harganya Rp12.000.000 saja" << "harganya Rp12000000 saja";
        QTest::newRow("two amounts") << "3 juta rupiah dan 4 juta rupiah" << "Rp3.000.000 dan Rp4.000.000" << "Rp3000000 dan Rp4000000";
        // Of the number words tried here, satu is read as 1 while dua leaves the text as it is.
        QTest::newRow("dua is no amount") << "dua juta rupiah" << "dua juta rupiah" << "dua juta rupiah";
        // 5000 x 1000000 is 5000000000, more than the 4294967295 an unsigned 32-bit number can
        // hold.
        QTest::newRow("beyond 32 bits") << "5000 juta rupiah" << "Rp5.000.000.000" << "Rp5000000000";
        // The number itself fits 64 bits, but times 1000000 it is about 10^20. The text then stays
        // as spoken instead of showing a wrapped amount.
        QTest::newRow("beyond 64 bits stays") << "99999999999999 juta rupiah" << "99999999999999 juta rupiah" << "99999999999999 juta rupiah";
        // Here the twenty digits already exceed 64 bits, before any multiplication.
        QTest::newRow("digits overflow stays") << "99999999999999999999 juta rupiah" << "99999999999999999999 juta rupiah" << "99999999999999999999 juta rupiah";
        QTest::newRow("kilometer") << "12 Kilometer" << "12 km" << "12 km";
        // Units are matched as whole words, so a longer word that begins with one is kept.
        QTest::newRow("inside a longer word") << "kilometeran" << "kilometeran" << "kilometeran";
        QTest::newRow("symbols") << "3 * 4 sama dengan 12" << "3 x 4 = 12" << "3 x 4 = 12";
        QTest::newRow("slash") << "10/30" << "10:30" << "10:30";
        QTest::newRow("lone satu") << "nomor satu" << "nomor 1" << "nomor 1";
        QTest::newRow("units") << "Meter desimeter Sentimeter centimeter milimeter hektometer dekameter"
                               << "m dm cm cm mm hm dam" << "m dm cm cm mm hm dam";
        QTest::newRow("non-ASCII kept") << "jarak 5 meter — ok" << "jarak 5 m — ok" << "jarak 5 m — ok";
        QTest::newRow("empty") << "" << "" << "";
    }
    void rewrite()
    {
        QFETCH(QString, spoken);
        QFETCH(QString, indonesian);
        QFETCH(QString, classic);
        const std::string text = spoken.toStdString();
        QCOMPARE(QString::fromStdString(normalize(text, std::locale::classic())), classic);
        const std::locale id = indonesianLocale();
        // The set-up script installs the locale; without it this is a failure.
        QVERIFY2(id != std::locale::classic(), "id_ID.utf8 is not installed");
        QCOMPARE(QString::fromStdString(normalize(text, id)), indonesian);
    }

    void leavesTheProcessLocaleAlone()
    {
        const std::string before = std::setlocale(LC_ALL, nullptr);
        // A default-constructed std::locale is a copy of the global one at this moment, taken
        // before the rewrite.
        const std::locale globalBefore;
        normalize("5 juta rupiah", indonesianLocale());
        QCOMPARE(std::string(std::setlocale(LC_ALL, nullptr)), before);
        QCOMPARE(std::locale().name(), globalBefore.name());
    }

    void runsOnManyThreadsAtOnce()
    {
        QList<QThread*> threads;
        QAtomicInt wrong;
        // Odd threads use the Indonesian locale and even ones the classic, three of each, so a
        // locale shared between them would show up as wrong grouping.
        for (int t = 0; t < 6; ++t) {
            // Mismatches are counted in an atomic and compared at the end, because a failing
            // QCOMPARE here would merely return from the lambda.
            threads.append(QThread::create([&wrong, t] {
                const std::locale locale = (t % 2) ? indonesianLocale() : std::locale::classic();
                const std::string expected = (t % 2) ? "Rp7.000.000" : "Rp7000000";
                for (int i = 0; i < 200; ++i)
                    if (normalizeRupiahAmount("7 juta rupiah", locale) != expected)
                        wrong.ref();
            }));
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            // A QThread must have finished before it is deleted.
            QVERIFY(thread->wait(60000));
            delete thread;
        }
        QCOMPARE(wrong.loadRelaxed(), 0);
    }

    void helpers()
    {
        QCOMPARE(rupiahAmountPattern().size(), size_t(26));
        // Only the letters A to Z change; the two UTF-8 bytes of "À" pass through untouched.
        QCOMPARE(QString::fromStdString(toLowerAscii("ÀbC Juta")), QStringLiteral("Àbc juta"));
        const std::vector<std::string> words = splitWords("  a\tbb \n c ");
        // Runs of mixed blanks count as one separator, and those at either end make no empty
        // words.
        QCOMPARE(words.size(), size_t(3));
        QCOMPARE(QString::fromStdString(words.at(1)), QStringLiteral("bb"));
        // A null text is read as the amount zero.
        QCOMPARE(QString::fromStdString(normalizeRupiahAmount(nullptr, std::locale::classic())), QStringLiteral("Rp0"));
    }
};

QTEST_GUILESS_MAIN(TestIndonesianNormalizer)
#include "tst_indonesiannormalizer.moc"
