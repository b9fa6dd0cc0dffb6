#include "designer/fill/CellValue.h"

#include "platform/ui/Text.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <QVariant>

#include <cmath>

namespace fill {

std::string CCellValue::Text(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return std::to_string(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return std::to_string(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return {};
        // The shortest text that reads back as the same number.
        return QString::number(number, 'g', QLocale::FloatingPointShortest).toStdString();
    }
    case QMetaType::Bool:
        return value.toBool() ? "1" : "0";
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss")).toStdString();
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (moment.time() == QTime(0, 0))
            return moment.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    }
    default:
        return ui::FromQString(value.toString());
    }
}

} // namespace fill
