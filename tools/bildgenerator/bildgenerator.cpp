// Draws the game's pictures: the six dice face strips (nix1.png .. nix6.png,
// four glyphs of 48 x 48 each), the info box picture (info.png, 320 x 240)
// and the program icon (knobix.png, 32 x 32, and larger sizes), each also at
// twice the size (name@2x.png) for screens with a scale factor of 2.
//
//   bildgenerator <output folder>
//
// Every die is a rounded cube with black pips, rendered in a small 3-D
// projection so that the strips, the info picture and the icon match.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Face colours: 1 green, 2 blue-green, 3 blue, 4 magenta, 5 red, 6 yellow.
const std::array<QColor, 7> Farben = {QColor(),
                                      QColor(40, 170, 50),
                                      QColor(0, 160, 160),
                                      QColor(40, 80, 225),
                                      QColor(205, 35, 190),
                                      QColor(220, 30, 30),
                                      QColor(240, 205, 20)};

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator*(double s, V3 a) {
    return {s * a.x, s * a.y, s * a.z};
}
double Punkt(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Normiert(V3 a) {
    const double l = std::sqrt(Punkt(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

// A die seen by the camera: centre on the picture, half the edge length in
// pixels, the turn (degrees about the vertical, then tilt towards the viewer,
// then roll in the picture plane) and the faces on front, top and right.
struct Ansicht {
    double mx = 0, my = 0, halb = 0;
    double drehung = 0, neigung = 0, rollen = 0;
    int vorne = 1, oben = 2, rechts = 3;
};

// One face of the cube: its normal and two axes across it.
struct Seite {
    V3 n, u, v;
    int augen;
};

class Wuerfelbild {
public:
    explicit Wuerfelbild(const Ansicht& a) : a_(a) {
        const double d = a.drehung * Pi / 180, t = a.neigung * Pi / 180, r = a.rollen * Pi / 180;
        // rotation about y (turn), then x (tilt), then z (roll)
        auto um_y = [d](V3 p) {
            return V3{p.x * std::cos(d) + p.z * std::sin(d), p.y,
                      -p.x * std::sin(d) + p.z * std::cos(d)};
        };
        auto um_x = [t](V3 p) {
            return V3{p.x, p.y * std::cos(t) - p.z * std::sin(t),
                      p.y * std::sin(t) + p.z * std::cos(t)};
        };
        auto um_z = [r](V3 p) {
            return V3{p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r),
                      p.z};
        };
        drehen_ = [=](V3 p) { return um_z(um_x(um_y(p))); };
        const int v = a.vorne, o = a.oben, re = a.rechts;
        seiten_ = {Seite{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, v},
                   Seite{{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, 7 - v},
                   Seite{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, o},
                   Seite{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 7 - o},
                   Seite{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, re},
                   Seite{{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 7 - re}};
    }

    // Draws the die in `farbe` with black pips.
    void Zeichnen(QPainter& p, const QColor& farbe) const {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        // the body: the outline of every face at full size, as one convex hull
        std::vector<QPointF> alle;
        for (const Seite& s : seiten_) {
            const QPolygonF umriss = Flaeche(s, 1.0, 0.42);
            alle.insert(alle.end(), umriss.begin(), umriss.end());
        }
        const QPolygonF koerper = Huelle(alle);
        p.setPen(Qt::NoPen);
        p.setBrush(Schattiert(farbe, 0.50, 0));
        p.drawPolygon(koerper);

        // the visible faces, slightly inset so that the rounded edges show
        for (const Seite& s : seiten_) {
            const V3 n = drehen_(s.n);
            if (n.z <= 0.02)
                continue;
            const double licht = Helligkeit(n);
            const QPolygonF flaeche = Flaeche(s, 0.90, 0.30);
            // lighter towards the upper edge of the face
            const QPointF oben = Projektion(s.n + 0.9 * s.v), unten = Projektion(s.n + -0.9 * s.v);
            QLinearGradient verlauf(oben, unten);
            verlauf.setColorAt(0, Schattiert(farbe, licht * 1.10, Glanz(n)));
            verlauf.setColorAt(1, Schattiert(farbe, licht * 0.86, Glanz(n) * 0.4));
            p.setBrush(verlauf);
            p.drawPolygon(flaeche);
            ZeichnenAugen(p, s, n);
        }
        // a fine dark outline keeps the die crisp when it is small
        QPen rand(Schattiert(farbe, 0.30, 0));
        rand.setWidthF(std::max(0.6, a_.halb / 22.0));
        rand.setJoinStyle(Qt::RoundJoin);
        p.setPen(rand);
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(koerper);
        p.restore();
    }

    // The outline of the die on the picture (for its shadow).
    QPolygonF Umriss() const {
        std::vector<QPointF> alle;
        for (const Seite& s : seiten_) {
            const QPolygonF umriss = Flaeche(s, 1.0, 0.42);
            alle.insert(alle.end(), umriss.begin(), umriss.end());
        }
        return Huelle(alle);
    }

private:
    QPointF Projektion(V3 modell) const {
        const V3 q = drehen_(modell);
        const double abstand = 9.0; // mild perspective
        const double f = abstand / (abstand - q.z);
        return {a_.mx + a_.halb * q.x * f, a_.my - a_.halb * q.y * f};
    }

    // A face as a rounded square: `groesse` is half its edge in cube units,
    // `radius` the rounding of its corners.
    QPolygonF Flaeche(const Seite& s, double groesse, double radius) const {
        QPolygonF poly;
        const double g = groesse - radius;
        const std::array<std::array<double, 2>, 4> ecken = {{{g, g}, {-g, g}, {-g, -g}, {g, -g}}};
        for (int e = 0; e < 4; ++e) {
            for (int k = 0; k <= 8; ++k) {
                const double w = (e * 90 + k * 90.0 / 8) * Pi / 180;
                const double u = ecken[e][0] + radius * std::cos(w);
                const double v = ecken[e][1] + radius * std::sin(w);
                poly << Projektion(s.n + u * s.u + v * s.v);
            }
        }
        return poly;
    }

    void ZeichnenAugen(QPainter& p, const Seite& s, V3 n) const {
        static const std::array<std::vector<std::array<double, 2>>, 7> muster = {
            {{},
             {{0, 0}},
             {{-1, 1}, {1, -1}},
             {{-1, 1}, {0, 0}, {1, -1}},
             {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}},
             {{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}},
             {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}}}};
        const double abstand = 0.48, r = s.augen == 1 ? 0.22 : 0.17;
        const double dunkel = std::clamp(0.35 + 0.65 * n.z, 0.0, 1.0);
        for (const auto& m : muster[static_cast<std::size_t>(s.augen)]) {
            const double cu = m[0] * abstand, cv = m[1] * abstand;
            QPolygonF kreis, licht;
            for (int k = 0; k < 32; ++k) {
                const double w = k * 2 * Pi / 32;
                kreis << Projektion(s.n + (cu + r * std::cos(w)) * s.u +
                                    (cv + r * std::sin(w)) * s.v);
            }
            // a pip is a hollow: its lower rim catches a little light
            for (int k = 0; k <= 16; ++k) {
                const double w = Pi + 0.35 + k * (Pi - 0.7) / 16;
                licht << Projektion(s.n + (cu + r * 0.92 * std::cos(w)) * s.u +
                                    (cv + r * 0.92 * std::sin(w)) * s.v);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgbF(0.02f, 0.02f, 0.02f));
            p.drawPolygon(kreis);
            if (a_.halb >= 14) {
                QPen rand(QColor(255, 255, 255, static_cast<int>(70 * dunkel)));
                rand.setWidthF(std::max(0.5, a_.halb / 40.0));
                rand.setCapStyle(Qt::RoundCap);
                p.setPen(rand);
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(licht);
            }
        }
    }

    static double Helligkeit(V3 n) {
        const V3 licht = Normiert({-0.35, 0.55, 1.0});
        return 0.42 + 0.70 * std::max(0.0, Punkt(n, licht));
    }
    static double Glanz(V3 n) {
        const V3 halb = Normiert(Normiert({-0.35, 0.55, 1.0}) + V3{0, 0, 1});
        return 0.35 * std::pow(std::max(0.0, Punkt(n, halb)), 24);
    }
    static QColor Schattiert(const QColor& c, double licht, double glanz) {
        auto kanal = [&](int k) {
            return std::clamp(static_cast<int>(std::lround(k * licht + 255 * glanz)), 0, 255);
        };
        return QColor(kanal(c.red()), kanal(c.green()), kanal(c.blue()));
    }

    static QPolygonF Huelle(std::vector<QPointF> pts) {
        std::sort(pts.begin(), pts.end(), [](const QPointF& a, const QPointF& b) {
            return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
        });
        auto kreuz = [](const QPointF& o, const QPointF& a, const QPointF& b) {
            return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
        };
        std::vector<QPointF> h(2 * pts.size());
        std::size_t k = 0;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            while (k >= 2 && kreuz(h[k - 2], h[k - 1], pts[i]) <= 0)
                --k;
            h[k++] = pts[i];
        }
        for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
            while (k >= t && kreuz(h[k - 2], h[k - 1], pts[i - 1]) <= 0)
                --k;
            h[k++] = pts[i - 1];
        }
        h.resize(k > 0 ? k - 1 : 0);
        return QPolygonF(QList<QPointF>(h.begin(), h.end()));
    }

    Ansicht a_;
    std::function<V3(V3)> drehen_;
    std::array<Seite, 6> seiten_;
};

// Faces on top and right for a die that shows `vorne` in front (opposite
// faces add up to 7).
Ansicht Wuerfel(int vorne, double mx, double my, double halb, double drehung, double neigung,
                double rollen) {
    static const std::array<std::array<int, 2>, 7> nachbarn = {
        {{0, 0}, {2, 3}, {6, 3}, {1, 2}, {5, 1}, {3, 1}, {5, 3}}};
    Ansicht a;
    a.vorne = vorne;
    a.oben = nachbarn[static_cast<std::size_t>(vorne)][0];
    a.rechts = nachbarn[static_cast<std::size_t>(vorne)][1];
    a.mx = mx;
    a.my = my;
    a.halb = halb;
    a.drehung = drehung;
    a.neigung = neigung;
    a.rollen = rollen;
    return a;
}

int Grauwert(QRgb c) {
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// The disabled glyph: the colours washed out towards a light grey.
QRgb Blass(QRgb c) {
    const int g = Grauwert(c);
    auto kanal = [g](int k) {
        const double halbgrau = 0.45 * k + 0.55 * g;
        return std::clamp(static_cast<int>(std::lround(0.55 * halbgrau + 0.45 * 215)), 0, 255);
    };
    return qRgba(kanal(qRed(c)), kanal(qGreen(c)), kanal(qBlue(c)), qAlpha(c));
}

// The held and pressed glyphs: the same die in greys.
QRgb Grau(QRgb c) {
    const int g = std::clamp(30 + Grauwert(c) * 85 / 100, 0, 255);
    return qRgba(g, g, g, qAlpha(c));
}

// Transparent pixels carry silver, so that a reader that keys on the colour
// of the lower left pixel finds the same transparency; no die pixel is silver.
void SilberAlsTransparenz(QImage& bild) {
    constexpr int Silber = 192; // red, green and blue of the transparent colour
    for (int y = 0; y < bild.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            QRgb& c = zeile[x];
            if (qAlpha(c) == 0)
                c = qRgba(Silber, Silber, Silber, 0);
            else if (qRed(c) == Silber && qGreen(c) == Silber && qBlue(c) == Silber)
                c = qRgba(Silber - 1, Silber - 1, Silber - 1, qAlpha(c));
        }
    }
}

QImage Leer(int b, int h) {
    QImage bild(b, h, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    return bild;
}

// Converts a premultiplied picture back to plain ARGB (the strips are
// post-processed per pixel).
QImage Ungemischt(const QImage& bild) {
    return bild.convertToFormat(QImage::Format_ARGB32);
}

// One strip of four glyphs for face `augen` at `faktor` times 48 pixels.
QImage Streifen(int augen, int faktor) {
    const int g = 48 * faktor;
    QImage farbig(g, g, QImage::Format_ARGB32_Premultiplied);
    farbig.fill(Qt::transparent);
    {
        QPainter p(&farbig);
        // seen slightly from above: the front face and a strip of the top
        Wuerfelbild(Wuerfel(augen, 24.0 * faktor, 26.5 * faktor, 17.2 * faktor, 0, 24, 0))
            .Zeichnen(p, Farben[static_cast<std::size_t>(augen)]);
    }
    const QImage glyphe = Ungemischt(farbig);
    QImage streifen = Leer(4 * g, g);
    for (int y = 0; y < g; ++y) {
        const auto* quelle = reinterpret_cast<const QRgb*>(glyphe.constScanLine(y));
        auto* ziel = reinterpret_cast<QRgb*>(streifen.scanLine(y));
        for (int x = 0; x < g; ++x) {
            ziel[x] = quelle[x];
            ziel[g + x] = Blass(quelle[x]);
            ziel[2 * g + x] = Grau(quelle[x]);
            ziel[3 * g + x] = Grau(quelle[x]);
        }
    }
    SilberAlsTransparenz(streifen);
    return streifen;
}

void Schatten(QPainter& p, const QPolygonF& umriss, double versatz, double weich) {
    p.save();
    p.setPen(Qt::NoPen);
    const int schritte = 8;
    for (int k = schritte; k >= 1; --k) {
        const double w = weich * k / schritte;
        QPainterPath pfad;
        pfad.addPolygon(umriss.translated(versatz, versatz * 0.8));
        pfad.closeSubpath();
        QPen rand(QColor(10, 15, 30, 16));
        rand.setWidthF(2 * w);
        rand.setJoinStyle(Qt::RoundJoin);
        p.setPen(rand);
        p.setBrush(QColor(10, 15, 30, 16));
        p.drawPath(pfad);
    }
    p.restore();
}

// The info box picture: six dice of different sizes and turns on a blue-grey
// background that darkens from the upper left to the lower right.
QImage Infobild(int faktor) {
    const int b = 320 * faktor, h = 240 * faktor;
    QImage bild(b, h, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient verlauf(0, 0, b, h);
    verlauf.setColorAt(0.0, QColor(196, 208, 226));
    verlauf.setColorAt(0.45, QColor(128, 145, 172));
    verlauf.setColorAt(1.0, QColor(40, 50, 74));
    p.fillRect(bild.rect(), verlauf);
    QRadialGradient schein(QPointF(0.15 * b, 0.1 * h), 0.6 * b);
    schein.setColorAt(0, QColor(255, 255, 255, 70));
    schein.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(bild.rect(), schein);

    struct Platz {
        int augen;
        double x, y, halb, drehung, neigung, rollen;
    };
    // the left part of the top and the lower left corner carry the texts
    const std::array<Platz, 6> plaetze = {{{3, 62, 142, 24, 28, 24, -6},
                                           {2, 128, 188, 14, -32, 34, 12},
                                           {1, 175, 122, 19, -18, 30, 4},
                                           {6, 232, 178, 29, 22, 26, -4},
                                           {4, 268, 88, 17, 38, 36, 14},
                                           {5, 292, 206, 12, -40, 30, -10}}};
    for (const Platz& pl : plaetze) {
        const Wuerfelbild w(Wuerfel(pl.augen, pl.x * faktor, pl.y * faktor, pl.halb * faktor,
                                    pl.drehung, pl.neigung, pl.rollen));
        Schatten(p, w.Umriss(), pl.halb * faktor * 0.22, pl.halb * faktor * 0.22);
    }
    for (const Platz& pl : plaetze) {
        Wuerfelbild(Wuerfel(pl.augen, pl.x * faktor, pl.y * faktor, pl.halb * faktor, pl.drehung,
                            pl.neigung, pl.rollen))
            .Zeichnen(p, Farben[static_cast<std::size_t>(pl.augen)]);
    }
    p.end();
    return bild.convertToFormat(QImage::Format_RGB888);
}

// The icon: a red die turned to show three faces.
QImage Symbol(int groesse) {
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    const double s = groesse / 32.0;
    Wuerfelbild(Wuerfel(5, 16.0 * s, 16.6 * s, 10.6 * s, -32, 28, 0)).Zeichnen(p, Farben[5]);
    p.end();
    return Ungemischt(bild);
}

bool Speichern(const QImage& bild, const QDir& ordner, const QString& name) {
    const QString pfad = ordner.filePath(name);
    if (!bild.save(pfad, "PNG", 9)) {
        std::fprintf(stderr, "bildgenerator: cannot write %s\n", qPrintable(pfad));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bildgenerator <output folder>\n", stderr);
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    if (!ordner.exists()) {
        std::fprintf(stderr, "bildgenerator: no folder %s\n", argv[1]);
        return 2;
    }
    bool gut = true;
    for (int augen = 1; augen <= 6; ++augen) {
        gut &= Speichern(Streifen(augen, 1), ordner, QStringLiteral("nix%1.png").arg(augen));
        gut &= Speichern(Streifen(augen, 2), ordner, QStringLiteral("nix%1@2x.png").arg(augen));
    }
    gut &= Speichern(Infobild(1), ordner, QStringLiteral("info.png"));
    gut &= Speichern(Infobild(2), ordner, QStringLiteral("info@2x.png"));
    gut &= Speichern(Symbol(32), ordner, QStringLiteral("knobix.png"));
    for (int groesse : {16, 48, 64, 128, 256})
        gut &= Speichern(Symbol(groesse), ordner, QStringLiteral("knobix-%1.png").arg(groesse));
    return gut ? 0 : 1;
}
