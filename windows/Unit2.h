#pragma once

#include "ablauf.h"

#include <QMainWindow>

// The main window (being written).
class TKnobix : public QMainWindow, public TSpielfenster {
    Q_OBJECT
public:
    explicit TKnobix(QWidget* parent = nullptr);

    void ZeichnenSpalte(THintergrund hintergrund) override;
    void ZeigenWuerfel(int i, int augen) override;
    void Gratulieren(const std::string& text) override;
    void SteuerungGeaendert() override;
    std::string LesenNamensfeld(int n) override;
    void SchreibenNamensfeld(int n, const std::string& text) override;
};
