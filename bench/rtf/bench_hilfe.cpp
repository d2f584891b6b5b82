// Opening the help window on a generated "Liesmich.txt": the time from
// show() until the view has laid out the whole document and drawn itself,
// the memory this takes at its peak (MiB above the resident memory before),
// and the characters the view took. Each kind of file at 64 KiB, 1 MiB and
// the largest size the window reads. Goal: at most 1 s and 200 MiB for
// every file. One opening each, as the first is the one that makes fonts:
// bench/rtf/messen runs every case in a fresh process.
//
//   bench_hilfe [--benchmark_filter=...]
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "Arbeitsverzeichnis.h"
#include "Hilfe.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKib(const std::string& feld) {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.starts_with(feld + ":"))
            return std::stol(zeile.substr(feld.size() + 1));
    return -1;
}

// Lets VmHWM start again from the memory resident now.
void ZuruecksetzenSpitze() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Repeats `teil` (made from a running number) after `kopf` until the text
// has `groesse` bytes with `fuss`; the last part is cut to fit.
std::string Fuellen(std::size_t groesse, const std::string& kopf,
                    const std::function<std::string(long)>& teil, const std::string& fuss) {
    std::string text = kopf;
    for (long i = 0; text.size() + fuss.size() < groesse; ++i)
        text += teil(i);
    text.resize(groesse - fuss.size());
    return text + fuss;
}

std::string Liesmich() {
    QFile datei(KNOBIX_LIESMICH);
    if (!datei.open(QIODevice::ReadOnly))
        std::abort();
    return datei.readAll().toStdString();
}

// The kinds of file, each a function of the size.
const std::vector<std::pair<std::string, std::function<std::string(std::size_t)>>>& Arten() {
    static const std::vector<std::pair<std::string, std::function<std::string(std::size_t)>>>
        arten = {
            // The help text of the game, its body repeated: a long, real text.
            {"Hilfetext",
             [](std::size_t n) {
                 const std::string l = Liesmich();
                 const std::size_t anfang = l.find("\\pard");
                 const std::string rumpf = l.substr(anfang, l.rfind('}') - anfang);
                 return Fuellen(
                     n, l.substr(0, anfang), [&](long) { return rumpf; }, "}");
             }},
            // Bold switched on and off for every character, no space.
            {"FettJeZeichen",
             [](std::size_t n) {
                 return Fuellen(
                     n, "{\\rtf1\\ansi ", [](long) { return "\\b a\\b0 b"; }, "}");
             }},
            // Bold for every other word.
            {"FettJeWort",
             [](std::size_t n) {
                 return Fuellen(
                     n, "{\\rtf1\\ansi ", [](long) { return "\\b Wort\\b0  Wort "; }, "}");
             }},
            {"Farbtabelle",
             [](std::size_t n) {
                 return Fuellen(
                     n, "{\\rtf1{\\colortbl;",
                     [](long i) {
                         return "\\red" + std::to_string(i % 256) + "\\green" +
                                std::to_string(i / 256 % 256) + "\\blue7;";
                     },
                     "}\\cf4000 x}");
             }},
            {"Schrifttabelle",
             [](std::size_t n) {
                 return Fuellen(
                     n, "{\\rtf1{\\fonttbl",
                     [](long i) {
                         return "{\\f" + std::to_string(i) + "\\fswiss Schrift " +
                                std::to_string(i) + ";}";
                     },
                     "}\\f4000 x}");
             }},
            // A font table of 4096 names, each used in turn.
            {"VieleSchriften",
             [](std::size_t n) {
                 std::string kopf = "{\\rtf1{\\fonttbl";
                 for (int i = 0; i < 4096; ++i)
                     kopf += "{\\f" + std::to_string(i) + " S" + std::to_string(i) + ";}";
                 kopf += "}";
                 return Fuellen(
                     n, kopf, [](long i) { return "\\f" + std::to_string(i % 4096) + " Wort "; },
                     "}");
             }},
            // Every size and style in turn.
            {"VieleFormate",
             [](std::size_t n) {
                 return Fuellen(
                     n, "{\\rtf1 ",
                     [](long i) {
                         return "\\fs" + std::to_string(2 + i % 3275) + "\\i" +
                                std::to_string(i % 2) + "\\ul" + std::to_string(i / 2 % 2) +
                                " Wort ";
                     },
                     "}");
             }},
            // Latin and Greek letters in turn, no space.
            {"Schriftwechsel",
             [](std::size_t n) {
                 return Fuellen(
                     n, "{\\rtf1 ", [](long) { return "a\\u945?"; }, "}");
             }},
            // Hebrew letters and digits in turn.
            {"Richtungswechsel",
             [](std::size_t n) {
                 return Fuellen(
                     n, "{\\rtf1 ", [](long) { return "\\u1488?1"; }, "}");
             }},
            {"LeereAbsaetze",
             [](std::size_t n) {
                 return Fuellen(
                     n, "{\\rtf1 ", [](long) { return "\\par "; }, "}");
             }},
            {"Tiefe",
             [](std::size_t n) {
                 return Fuellen(
                     n, "{\\rtf1 ",
                     [](long) { return std::string(199, '{') + "x" + std::string(199, '}'); }, "}");
             }},
            {"Bild",
             [](std::size_t n) {
                 return Fuellen(
                     n, "{\\rtf1 Text{\\pict\\pngblip ", [](long) { return "89504e47"; },
                     "} Text}");
             }},
            // Plain text: prose, one endless word, and tabs.
            {"Klartext",
             [](std::size_t n) {
                 return Fuellen(
                     n, "", [](long) { return "Ein Satz aus sechs W\xf6rtern.\r\n"; }, "");
             }},
            {"KlartextEinWort",
             [](std::size_t n) {
                 return Fuellen(
                     n, "", [](long) { return "ab"; }, "");
             }},
            {"KlartextTabs",
             [](std::size_t n) {
                 return Fuellen(
                     n, "", [](long) { return "a\t"; }, "");
             }},
        };
    return arten;
}

void BM_Oeffnen(benchmark::State& state, const std::function<std::string(std::size_t)>& art) {
    const TArbeitsverzeichnis verzeichnis;
    {
        const std::string inhalt = art(static_cast<std::size_t>(state.range(0)));
        std::ofstream("Liesmich.txt", std::ios::binary) << inhalt;
    }
    double spitze = 0;
    qsizetype zeichen = 0;
    for (auto _ : state) {
        TKnobixHilfe hilfe;
        ::malloc_trim(0); // what was freed before counts no more
        const long vorher = StatusKib("VmRSS");
        ZuruecksetzenSpitze();
        const auto anfang = std::chrono::steady_clock::now();
        hilfe.show();
        QTextDocument& dok = *hilfe.Editor->document();
        // documentSize() finishes the layout the view may leave for later.
        benchmark::DoNotOptimize(dok.documentLayout()->documentSize());
        benchmark::DoNotOptimize(hilfe.Editor->viewport()->grab());
        const auto ende = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ende - anfang).count());
        spitze = std::max(spitze, (StatusKib("VmHWM") - vorher) / 1024.0);
        const QTextLayout* letzte = dok.lastBlock().layout();
        if (letzte == nullptr || letzte->lineCount() == 0) {
            state.SkipWithError("the document was not laid out to its end");
            break;
        }
        zeichen = dok.characterCount();
        hilfe.hide();
    }
    state.counters["MiB"] = spitze;
    state.counters["Zeichen"] = static_cast<double>(zeichen);
}

// The offscreen platform says at each showing that it does not pass on size
// hints; nothing else is dropped.
QtMessageHandler standardMeldung = nullptr;

void Meldung(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints")))
        standardMeldung(art, ort, text);
}

} // namespace

int main(int argc, char** argv) {
    standardMeldung = qInstallMessageHandler(Meldung);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const auto& [name, art] : Arten())
        benchmark::RegisterBenchmark(("Oeffnen/" + name).c_str(), BM_Oeffnen, art)
            ->Arg(64 * 1024)
            ->Arg(1024 * 1024)
            ->Arg(TKnobixHilfe::MaxDateigroesse)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
