#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

// The share of a figure in the highest possible total, 649: one decimal with
// "." whatever the locale, right-aligned in 5 characters, then " %".
std::string FormatierenProzent(std::int32_t Wert);

// The statistics window: the fixed range of totals against the totals in
// the high score list. Computed anew each time it is shown; leaves the list
// sorted by points.
class TStatistik : public QDialog {
    Q_OBJECT
public:
    explicit TStatistik(QWidget* parent = nullptr);

    // "System": titles and figures with their shares.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    // "Highscoreliste": titles and figures with their shares.
    QLabel* Label14 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QPushButton* OKButton = nullptr;

public slots:
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AufbauenSystem();
    void AufbauenListe();
    void FormShow();
};
