#include "Fensterlage.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// ---- the frame as the X11 window manager tells it ----

struct TFrei {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using TAntwort = std::unique_ptr<T, TFrei>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const TAntwort<xcb_intern_atom_reply_t> antwort(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return antwort ? antwort->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The values of a 32-bit property, at most `anzahl` of them.
std::vector<std::uint32_t> Eigenschaft(xcb_connection_t* c, xcb_window_t fenster, xcb_atom_t name,
                                       xcb_atom_t typ, std::uint32_t anzahl) {
    const TAntwort<xcb_get_property_reply_t> antwort(
        xcb_get_property_reply(c, xcb_get_property(c, 0, fenster, name, typ, 0, anzahl), nullptr));
    if (!antwort || antwort->format != 32)
        return {};
    const auto* werte = static_cast<const std::uint32_t*>(xcb_get_property_value(antwort.get()));
    const int laenge = xcb_get_property_value_length(antwort.get()) / 4;
    return {werte, werte + laenge};
}

// Whether a window manager runs that answers _NET_REQUEST_FRAME_EXTENTS:
// one that has gone leaves its _NET_SUPPORTED behind, but not the check
// window that names itself.
bool AntwortetAufRahmenfrage(xcb_connection_t* c, xcb_window_t wurzel) {
    const xcb_atom_t pruef = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto zeiger = Eigenschaft(c, wurzel, pruef, XCB_ATOM_WINDOW, 1);
    if (zeiger.size() != 1 || Eigenschaft(c, zeiger[0], pruef, XCB_ATOM_WINDOW, 1) != zeiger)
        return false;
    const xcb_atom_t frage = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    for (const std::uint32_t atom :
         Eigenschaft(c, wurzel, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096))
        if (atom == frage)
            return frage != xcb_atom_t{XCB_ATOM_NONE};
    return false;
}

std::optional<QMargins> RahmenAlsRand(const std::vector<std::uint32_t>& werte, qreal teiler) {
    if (werte.size() != 4)
        return std::nullopt;
    // left, right, top, bottom in device pixels
    auto logisch = [teiler](std::uint32_t wert) { return qRound(wert / teiler); };
    return QMargins(logisch(werte[0]), logisch(werte[2]), logisch(werte[1]), logisch(werte[3]));
}

// Asks the window manager which frame it will put around the window. The
// answer comes within milliseconds; a window manager that does not give it
// costs a quarter of a second once, and is not asked again.
std::optional<QMargins> RahmenVomFensterverwalter(QWidget& fenster) {
    static bool stumm = false;
    // Only the xcb platform talks to a window manager; the offscreen one may
    // offer the X11 interface without a connection behind it.
    if (stumm || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(fenster.winId());
    const TAntwort<xcb_query_tree_reply_t> baum(
        xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
    if (!baum || !AntwortetAufRahmenfrage(c, baum->root))
        return std::nullopt;

    const xcb_atom_t rahmen = Atom(c, "_NET_FRAME_EXTENTS");
    const qreal teiler = fenster.devicePixelRatioF();
    if (auto bekannt = RahmenAlsRand(Eigenschaft(c, id, rahmen, XCB_ATOM_CARDINAL, 4), teiler))
        return bekannt;

    xcb_client_message_event_t frage{};
    frage.response_type = XCB_CLIENT_MESSAGE;
    frage.format = 32;
    frage.window = id;
    frage.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, baum->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&frage));
    xcb_flush(c);
    const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while (std::chrono::steady_clock::now() < bis) {
        if (auto antwort = RahmenAlsRand(Eigenschaft(c, id, rahmen, XCB_ATOM_CARDINAL, 4), teiler))
            return antwort;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    stumm = true;
    return std::nullopt;
}

// The frame Qt has measured, once the window is framed.
std::optional<QMargins> GemessenerRahmen(const QWidget& fenster) {
    const QRect aussen = fenster.frameGeometry();
    const QRect innen = fenster.geometry();
    if (!fenster.isVisible() || aussen == innen)
        return std::nullopt;
    return QMargins(innen.left() - aussen.left(), innen.top() - aussen.top(),
                    aussen.right() - innen.right(), aussen.bottom() - innen.bottom());
}

QSize Verkleinert(QSize aussen, const QMargins& rahmen) {
    return aussen - QSize(rahmen.left() + rahmen.right(), rahmen.top() + rahmen.bottom());
}

// What is still to be done for one window once its real frame is known: the
// outer size of a resizable window, and the centring with a frame that was
// only assumed. One such helper lives with each window that needs it.
class TLage : public QObject {
public:
    explicit TLage(QWidget& fenster) : QObject(&fenster), fenster_(fenster) {
        setObjectName(QStringLiteral("TLage"));
        fenster.installEventFilter(this);
    }

    static TLage& Von(QWidget& fenster) {
        if (auto* lage =
                fenster.findChild<TLage*>(QStringLiteral("TLage"), Qt::FindDirectChildrenOnly))
            return *lage;
        return *new TLage(fenster);
    }

    void Groesse(QSize aussen, QSize anfang) {
        aussen_ = aussen;
        anfang_ = anfang;
        groesseOffen_ = true;
    }

    void Platz(QPoint ecke) {
        ecke_ = ecke;
        platzOffen_ = true;
        fenster_.move(ecke); // without a frame the client area starts there
    }

    void Zentrieren(bool arbeitsflaeche) {
        arbeitsflaeche_ = arbeitsflaeche;
        const auto rahmen = RahmenDesFensters(fenster_);
        Setzen(rahmen.value_or(QMargins()));
        // an assumed frame is checked once the window is framed
        zentrierenOffen_ = !GemessenerRahmen(fenster_);
    }

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        switch (ereignis->type()) {
        case QEvent::Show:
            // before the window is mapped: ask for the frame now, so that the
            // first picture has the right size
            if ((groesseOffen_ || platzOffen_) && !ereignis->spontaneous()) {
                if (const auto rahmen = RahmenDesFensters(fenster_)) {
                    if (groesseOffen_)
                        GroesseSetzen(*rahmen);
                    if (platzOffen_) {
                        platzOffen_ = false;
                        fenster_.setGeometry(
                            QRect(ecke_ + QPoint(rahmen->left(), rahmen->top()), fenster_.size()));
                    }
                }
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (const auto rahmen = GemessenerRahmen(fenster_)) {
                if (groesseOffen_)
                    GroesseSetzen(*rahmen);
                if (platzOffen_) {
                    platzOffen_ = false;
                    fenster_.move(ecke_); // the frame's corner, now that there is one
                }
                if (zentrierenOffen_) {
                    zentrierenOffen_ = false;
                    if (*rahmen != angenommen_)
                        Setzen(*rahmen);
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void GroesseSetzen(const QMargins& rahmen) {
        groesseOffen_ = false;
        if (fenster_.size() == anfang_) // else resized by someone else: left alone
            fenster_.resize(Verkleinert(aussen_, rahmen));
    }

    // Puts the client area where the frame `rahmen` around it is centred.
    void Setzen(const QMargins& rahmen) {
        const QScreen* bildschirm = fenster_.screen();
        if (!bildschirm)
            return;
        angenommen_ = rahmen;
        const QRect flaeche =
            arbeitsflaeche_ ? bildschirm->availableGeometry() : bildschirm->geometry();
        QRect aussen(QPoint(), fenster_.size().grownBy(rahmen));
        aussen.moveCenter(flaeche.center());
        fenster_.setGeometry(
            QRect(aussen.topLeft() + QPoint(rahmen.left(), rahmen.top()), fenster_.size()));
    }

    QWidget& fenster_;
    QSize aussen_;
    QSize anfang_;
    QPoint ecke_;
    bool groesseOffen_ = false;
    bool platzOffen_ = false;
    bool zentrierenOffen_ = false;
    bool arbeitsflaeche_ = false;
    QMargins angenommen_;
};

} // namespace

std::optional<QMargins> RahmenDesFensters(QWidget& fenster) {
    if (auto gemessen = GemessenerRahmen(fenster))
        return gemessen;
    return RahmenVomFensterverwalter(fenster);
}

void SetzenAussengroesse(QWidget& fenster, QSize aussen) {
    const QSize anfang = aussen - UeblicherRahmen;
    fenster.resize(anfang);
    TLage::Von(fenster).Groesse(aussen, anfang);
}

void PlatzierenRahmen(QWidget& fenster, QPoint ecke) {
    TLage::Von(fenster).Platz(ecke);
}

void ZentrierenAufBildschirm(QWidget& fenster, bool arbeitsflaeche) {
    TLage::Von(fenster).Zentrieren(arbeitsflaeche);
}

void ZentrierenGross(QWidget& fenster) {
    if (const QScreen* schirm = fenster.screen()) {
        const QRect flaeche = schirm->availableGeometry();
        fenster.resize(std::min(fenster.width(), flaeche.width() - 40),
                       std::min(fenster.height(), flaeche.height() - 60));
    }
    ZentrierenAufBildschirm(fenster, true);
}

namespace {

// x of a window of width `breite` at the edge of `flaeche` that keeps it
// clear of `frei`, the side with more room first; nothing when neither does.
std::optional<int> AmRandFrei(int breite, const QRect& haupt, const QRect& flaeche,
                              const QRect& frei) {
    const int links = flaeche.left();
    const int rechts = flaeche.right() + 1 - breite;
    const bool linksFrei = links + breite - 1 < frei.left();
    const bool rechtsFrei = rechts > frei.right();
    const bool rechtsMehr = flaeche.right() - haupt.right() > haupt.left() - flaeche.left();
    if (rechtsFrei && (rechtsMehr || !linksFrei))
        return rechts;
    if (linksFrei)
        return links;
    return std::nullopt;
}

} // namespace

QPoint PlatzDaneben(const QRect& haupt, QSize groesse, const QRect& flaeche, const QRect& frei,
                    int luecke) {
    const int hoch = std::max(flaeche.top(), flaeche.bottom() + 1 - groesse.height());
    const int y = std::clamp(haupt.top(), flaeche.top(), hoch);
    const int rechts = haupt.right() + 1 + luecke;
    if (rechts + groesse.width() - 1 <= flaeche.right())
        return {rechts, y};
    const int links = haupt.left() - luecke - groesse.width();
    if (links >= flaeche.left())
        return {links, y};
    // over the main window below its menu bar, as high as the dice panel
    if (const auto x = AmRandFrei(groesse.width(), haupt, flaeche, frei))
        return {*x, std::clamp(frei.top(), flaeche.top(), hoch)};
    // below the main window, where it covers nothing of it
    const int unten = std::max(haupt.bottom(), frei.bottom()) + 1 + luecke;
    const int breit = std::max(flaeche.left(), flaeche.right() + 1 - groesse.width());
    if (unten + groesse.height() - 1 <= flaeche.bottom())
        return {std::clamp(haupt.left(), flaeche.left(), breit), unten};
    return {flaeche.left(), y};
}
