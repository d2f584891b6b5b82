#include "Unit2.h"

#include "Formulare.h"

TKnobix::TKnobix(QWidget* parent) : QMainWindow(parent) {
    Hauptfenster = this;
}

void TKnobix::ZeichnenSpalte(THintergrund) {}
void TKnobix::ZeigenWuerfel(int, int) {}
void TKnobix::Gratulieren(const std::string&) {}
void TKnobix::SteuerungGeaendert() {}
std::string TKnobix::LesenNamensfeld(int) {
    return {};
}
void TKnobix::SchreibenNamensfeld(int, const std::string&) {}
