// Numbers of the coach and the analysis as German readers write them: a
// decimal comma, no thousands separator, and the typographic minus.
#pragma once

#include <QLocale>
#include <QString>

#include <cmath>

// x with `stellen` decimals; "-0,0" never appears.
inline QString Zahl(double x, int stellen) {
    const double schritt = std::pow(10.0, stellen);
    if (std::round(std::fabs(x) * schritt) == 0)
        x = 0;
    QLocale deutsch(QLocale::German, QLocale::Germany);
    deutsch.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = deutsch.toString(x, 'f', stellen);
    text.replace(QLatin1Char('-'), QChar(0x2212));
    return text;
}

// A cost (>= 0) as what it takes away: "−3,1"; nothing lost: "0,0".
inline QString Kosten(double kosten, int stellen) {
    const QString betrag = Zahl(std::fabs(kosten), stellen);
    return std::round(std::fabs(kosten) * std::pow(10.0, stellen)) == 0 ? betrag
                                                                        : QChar(0x2212) + betrag;
}

// A signed amount: "+30,12", "−5,30".
inline QString MitVorzeichen(double x, int stellen) {
    const QString text = Zahl(x, stellen);
    return text.startsWith(QChar(0x2212)) || text == Zahl(0, stellen) ? text
                                                                      : QLatin1Char('+') + text;
}
