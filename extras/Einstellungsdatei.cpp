#include "Einstellungsdatei.h"

#include "Systemfehler.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

namespace {

QString Zitiert(const QString& text) {
    return QStringLiteral("\u201e") + text + QStringLiteral("\u201c");
}

// What is wrong with the file; empty when nothing is (or there is none).
QString Mangel(const QString& pfad, qint64 hoechstens) {
    struct stat st {};
    // stat opens nothing: a FIFO or a device is looked at, never waited on
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return {};
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("ist keine gew\u00f6hnliche Datei");
    if (st.st_size > hoechstens)
        return QStringLiteral("ist mit %1 Bytes viel zu gro\u00df (h\u00f6chstens %2)")
            .arg(qint64(st.st_size))
            .arg(hoechstens);
    return {};
}

// Moves the name aside to a free "<pfad>.defekt…"; the new name, or empty
// with errno.
QString Beiseitelegen(const QString& pfad) {
    for (int n = 1; n <= 100; ++n) {
        const QString neu =
            pfad + QStringLiteral(".defekt") + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        const QByteArray name = QFile::encodeName(neu);
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0)
            continue; // an earlier damaged file is kept
        if (::rename(QFile::encodeName(pfad).constData(), name.constData()) != 0)
            return {};
        return neu;
    }
    errno = EEXIST;
    return {};
}

} // namespace

QString Einstellungsdatei() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/knobix/knobix.conf");
}

QString PruefenEinstellungsdatei(const QString& pfad, qint64 hoechstens) {
    const QString mangel = Mangel(pfad, hoechstens);
    if (mangel.isEmpty())
        return {};
    const QString text = QStringLiteral("Die Einstellungsdatei %1 %2.").arg(Zitiert(pfad), mangel) +
                         QStringLiteral("\n\n");
    const QString neu = Beiseitelegen(pfad);
    const int fehler = errno;
    if (!neu.isEmpty())
        return text + QStringLiteral("Sie wurde als %1 beiseitegelegt; Knobix beginnt mit den "
                                     "Grundeinstellungen.")
                          .arg(Zitiert(neu.mid(neu.lastIndexOf(QLatin1Char('/')) + 1)));
    // It stays where it is and must not be read: the settings of this run
    // go to an empty folder of their own.
    const QString grund = QString::fromStdString(SystemfehlerText(fehler));
    static QTemporaryDir ersatz;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ersatz.path());
    return text + QStringLiteral("Sie kann nicht beiseitegelegt werden (%1); Knobix beginnt mit "
                                 "den Grundeinstellungen, die nur bis zum Ende des Programms "
                                 "gelten.")
                      .arg(grund);
}
