#include "platform/ScaleFactor.h"

#include <QGuiApplication>
#include <QList>
#include <cmath>

namespace kelvane {

namespace {

constexpr auto RoundingPolicy = Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor;
constexpr char RoundingPolicyName[] = "RoundPreferFloor";

// The factor of one entry, made whole, or the entry itself when it holds no factor.
QByteArray WholeFactorText(const QByteArray& text) {
    bool ok = false;
    const double factor = text.toDouble(&ok);
    if (!ok || !std::isfinite(factor) || factor <= 0) return text;
    return QByteArray::number(WholeScaleFactor(factor));
}

}  // namespace

int WholeScaleFactor(double factor) {
    const double floor = std::floor(factor);
    const double whole = factor - floor <= 0.5 ? floor : floor + 1;
    return whole < 1 ? 1 : static_cast<int>(whole);
}

QByteArray WholeScaleFactorSetting(const QByteArray& setting) {
    QList<QByteArray> entries = setting.split(';');
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.indexOf('=');
        entry = equals < 0 ? WholeFactorText(entry) : entry.left(equals + 1) + WholeFactorText(entry.mid(equals + 1));
    }
    return entries.join(';');
}

void UseWholeScaleFactors() {
    // The policy variable, where set, would win over the policy given here.
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", RoundingPolicyName);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(RoundingPolicy);
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        if (qEnvironmentVariableIsSet(name)) qputenv(name, WholeScaleFactorSetting(qgetenv(name)));
}

}  // namespace kelvane
