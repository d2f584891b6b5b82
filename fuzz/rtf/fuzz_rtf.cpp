// Feeds arbitrary bytes to the help window's loading path: the RTF reader and
// the plain-text fallback, and now and then the layout of what they built.
//
// Laying a document out (fonts, line breaking) takes most of the time of an
// input and runs only Qt's code, which is not instrumented: it is done for
// one input in sixteen, chosen by length, so that the reader itself is fed
// many times more inputs a second.
#include "RtfLeser.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Fehler(const char* was) {
    std::fprintf(stderr, "RTF: %s\n", was);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Layout needs fonts, and fonts need an application; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication anwendung(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    QTextDocument dokument;
    if (rtf::IstRtf(text)) {
        if (!rtf::LesenRtf(text, dokument))
            Fehler("RTF nicht als RTF gelesen");
    } else {
        dokument.setPlainText("vorher");
        if (rtf::LesenRtf(text, dokument))
            Fehler("kein RTF, aber als RTF gelesen");
        if (dokument.toPlainText() != QLatin1String("vorher"))
            Fehler("abgelehnter Text hat das Dokument veraendert");
        rtf::LesenKlartext(text, dokument);
    }
    // Every character and paragraph comes from at least one byte of input,
    // but for the break opportunities in long runs without a space.
    if (static_cast<std::size_t>(dokument.characterCount()) >
        groesse + groesse / rtf::MaxOhneUmbruch + 1)
        Fehler("mehr Zeichen als Bytes");
    if (groesse % 16 == 0) {
        dokument.setTextWidth(520);
        (void)dokument.size();
    }
    return 0;
}
