// Feeds arbitrary bytes to the help window's loading path: the RTF reader,
// the plain-text fallback, and the layout of what they built.
#include "RtfLeser.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
    dokument.setPlainText("vorher");
    const bool alsRtf = rtf::LesenRtf(text, dokument);
    if (alsRtf != rtf::IstRtf(text))
        std::abort();
    if (!alsRtf) {
        if (dokument.toPlainText() != "vorher")
            std::abort(); // a rejected text leaves the document alone
        rtf::LesenKlartext(text, dokument);
    }
    // Every character and paragraph comes from at least one byte of input.
    if (static_cast<std::size_t>(dokument.characterCount()) > groesse + 1)
        std::abort();
    dokument.setTextWidth(520);
    (void)dokument.size();
    return 0;
}
