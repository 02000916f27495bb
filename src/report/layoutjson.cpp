// SPDX-License-Identifier: GPL-3.0-or-later

#include "layoutjson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <array>

namespace tessela::report {

namespace {

// saveTemplate writes this under "formato" and loadTemplate checks it before reading the layout,
// so a JSON file of another kind fails with a clear message.
const QString formatName = QStringLiteral("tessela-relatorio");

// Each table lists names in its enum's declaration order: enumName indexes it by the enum's
// integer value and enumValue returns the matching index as the enum, so reordering an enum
// without its table, or the reverse, changes what saved files mean.
constexpr std::array itemKindNames{"label", "dataText",  "memo",  "systemValue", "sum",
                                   "line",  "rectangle", "image", "region",      "subReport"};
constexpr std::array alignmentNames{"left", "center", "right"};
constexpr std::array lineStyleNames{"solid", "dotted", "dashed"};
constexpr std::array paperNames{"A4", "Letter", "custom"};
constexpr std::array orientationNames{"portrait", "landscape"};

// What is wrong in a file that is not JSON, in Portuguese (Qt's own text is English).
QString parseErrorText(QJsonParseError::ParseError error)
{
    // NoError and any code not listed fall through to the generic text after the switch;
    // loadTemplate calls this only when parsing failed.
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("um objeto não foi fechado");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("falta \":\" depois de um nome");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("uma lista não foi fechada");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("falta \",\" entre dois valores");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("valor inválido");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("o arquivo termina no meio de um número");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("número inválido");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("sequência de escape inválida");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("texto que não é UTF-8");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("um texto não foi fechado");
    case QJsonParseError::MissingObject:
        return QStringLiteral("falta o objeto principal");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("aninhamento profundo demais");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("arquivo grande demais");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("conteúdo a mais depois do fim");
    case QJsonParseError::NoError:
        break;
    }
    return QStringLiteral("conteúdo inválido");
}

// Every structural problem in a template ends here, with the detail wrapped into one TemplateError
// message; being noreturn lets callers such as enumValue use it where a value would otherwise have
// to be returned.
[[noreturn]] void malformed(const QString &detail)
{
    throw TemplateError(
        QStringLiteral("O arquivo não é um layout de relatório válido: %1.").arg(detail));
}

// Precondition: value is a declared enumerator, since its integer value indexes names directly,
// e.g. Alignment::Right is 2 and gives "right".
template <typename Enum, std::size_t N>
QString enumName(Enum value, const std::array<const char *, N> &names)
{
    return QString::fromLatin1(names[std::size_t(value)]);
}

// Matches the exact, case-sensitive name; a missing key reads as an empty string, which matches no
// name, so every enum field is required and an unknown or absent value throws, naming the field
// passed as what.
template <typename Enum, std::size_t N>
Enum enumValue(const QJsonValue &value, const std::array<const char *, N> &names, const char *what)
{
    const QString text = value.toString();
    for (std::size_t i = 0; i < N; ++i)
        if (text == QLatin1String(names[i]))
            return Enum(i);
    malformed(QStringLiteral("valor \"%1\" desconhecido em %2").arg(text, QLatin1String(what)));
}

// An invalid colour is saved as an empty string, which colorValue reads back as an invalid QColor;
// valid ones are written as #AARRGGBB so the alpha channel survives the round trip.
QString colorName(const QColor &c)
{
    return c.isValid() ? c.name(QColor::HexArgb) : QString();
}

// An empty or missing value gives an invalid colour, so an item whose file lacks "color" gets an
// invalid colour, not the struct's black default; any other text QColor cannot parse throws.
QColor colorValue(const QJsonValue &v)
{
    const QString name = v.toString();
    if (name.isEmpty())
        return {};
    const QColor c = QColor::fromString(name);
    if (!c.isValid())
        malformed(QStringLiteral("cor \"%1\" inválida").arg(name));
    // Layout colours have 8 bits a channel, as they are saved: "#fff000000" is read as "#ff0000".
    return QColor::fromRgba(c.rgba());
}

QJsonArray rectArray(const QRectF &r)
{
    // Order x, y, width, height, the same order rectValue reads back.
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}

QRectF rectValue(const QJsonValue &v)
{
    const QJsonArray a = v.toArray();
    if (a.size() != 4)
        malformed(QStringLiteral("posição de item inválida"));
    return QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
}

QJsonObject fontObject(const FontSpec &f)
{
    // The point size goes under "size"; fontValue reads the same five keys.
    return QJsonObject{{"name", f.name},
                       {"size", f.pointSize},
                       {"bold", f.bold},
                       {"italic", f.italic},
                       {"underline", f.underline}};
}

FontSpec fontValue(const QJsonObject &o)
{
    // Every key is optional: missing name and size keep FontSpec's defaults (Roman 20cpi, 8 pt)
    // and missing flags read false; a missing or non-object font reads as an empty object and so
    // gives a default FontSpec.
    FontSpec f;
    f.name = o.value("name").toString(f.name);
    f.pointSize = o.value("size").toDouble(f.pointSize);
    f.bold = o.value("bold").toBool();
    f.italic = o.value("italic").toBool();
    f.underline = o.value("underline").toBool();
    return f;
}

QJsonObject itemObject(const ReportItem &item)
{
    // Every field is written whatever the kind, so a saved item always carries every key; the
    // image bytes go as base64 text.
    QJsonObject o{
        {"kind", enumName(item.kind, itemKindNames)},
        {"name", item.name},
        {"geometry", rectArray(item.geometry)},
        {"visible", item.visible},
        {"font", fontObject(item.font)},
        {"alignment", enumName(item.alignment, alignmentNames)},
        {"color", colorName(item.color)},
        {"text", item.text},
        {"pipeline", item.pipeline},
        {"field", item.field},
        {"displayFormat", item.displayFormat},
        {"blankWhenZero", item.blankWhenZero},
        {"stretch", item.stretch},
        {"sumGroup", item.sumGroup},
        {"lineStyle", enumName(item.lineStyle, lineStyleNames)},
        {"lineWidth", item.lineWidth},
        {"vertical", item.vertical},
        {"fullHeight", item.fullHeight},
        {"fillColor", colorName(item.fillColor)},
        {"outline", item.outline},
        {"image", QString::fromLatin1(item.imageData.toBase64())},
        {"subReport", item.subReport},
    };
    // children is written even when empty, and recursively, so regions nest to any depth.
    QJsonArray children;
    for (const auto &child : item.children)
        children.append(itemObject(child));
    o.insert("children", children);
    return o;
}

ReportItem itemValue(const QJsonValue &value)
{
    // Required: an object with kind, alignment and lineStyle names and a four-number geometry; the
    // other keys are optional, with fallbacks matching ReportItem's defaults (visible and outline
    // true, lineWidth 0.2).
    if (!value.isObject())
        malformed(QStringLiteral("item sem propriedades"));
    const QJsonObject o = value.toObject();
    ReportItem item;
    item.kind = enumValue<ItemKind>(o.value("kind"), itemKindNames, "kind");
    item.name = o.value("name").toString();
    item.geometry = rectValue(o.value("geometry"));
    item.visible = o.value("visible").toBool(true);
    item.font = fontValue(o.value("font").toObject());
    item.alignment = enumValue<Alignment>(o.value("alignment"), alignmentNames, "alignment");
    item.color = colorValue(o.value("color"));
    item.text = o.value("text").toString();
    item.pipeline = o.value("pipeline").toString();
    item.field = o.value("field").toString();
    item.displayFormat = o.value("displayFormat").toString();
    item.blankWhenZero = o.value("blankWhenZero").toBool();
    item.stretch = o.value("stretch").toBool();
    item.sumGroup = o.value("sumGroup").toString();
    item.lineStyle = enumValue<LineStyle>(o.value("lineStyle"), lineStyleNames, "lineStyle");
    item.lineWidth = o.value("lineWidth").toDouble(item.lineWidth);
    item.vertical = o.value("vertical").toBool();
    item.fullHeight = o.value("fullHeight").toBool();
    item.fillColor = colorValue(o.value("fillColor"));
    item.outline = o.value("outline").toBool(true);
    // An absent image key reads as an empty string and so gives empty imageData.
    item.imageData = QByteArray::fromBase64(o.value("image").toString().toLatin1());
    item.subReport = o.value("subReport").toString();
    // Children go back through itemValue, so a malformed item at any depth aborts the whole load.
    for (const auto &child : o.value("children").toArray())
        item.children.push_back(itemValue(child));
    return item;
}

QJsonObject bandObject(const Band &band)
{
    QJsonArray items;
    for (const auto &item : band.items)
        items.append(itemObject(item));
    QJsonObject o{{"height", band.height}, {"visible", band.visible}, {"items", items}};
    // name is written only when set; bandValue reads an absent name as empty, so the round trip
    // gives the same band.
    if (!band.name.isEmpty())
        o.insert("name", band.name);
    return o;
}

Band bandValue(const QJsonValue &value)
{
    // A band must be an object, so every band key (title, pageHeader, detail, summary, pageFooter
    // and each group's header and footer) is required; height falls back to 0 and visible to true.
    if (!value.isObject())
        malformed(QStringLiteral("faixa sem propriedades"));
    const QJsonObject o = value.toObject();
    Band band;
    band.height = o.value("height").toDouble();
    band.visible = o.value("visible").toBool(true);
    band.name = o.value("name").toString();
    for (const auto &item : o.value("items").toArray())
        band.items.push_back(itemValue(item));
    return band;
}

QJsonObject layoutObject(const ReportLayout &layout)
{
    const PageSetup &p = layout.page;
    // customSize is written for every paper kind and read back the same way; margins go as [left,
    // top, right, bottom].
    QJsonObject page{
        {"paper", enumName(p.paper, paperNames)},
        {"width", p.customSize.width()},
        {"height", p.customSize.height()},
        {"orientation", enumName(p.orientation, orientationNames)},
        {"margins", QJsonArray{p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}}};
    QJsonArray groups;
    for (const auto &g : layout.groups)
        groups.append(QJsonObject{{"name", g.name},
                                  {"breakField", g.breakField},
                                  {"newPage", g.newPage},
                                  {"keepTogether", g.keepTogether},
                                  {"reprintHeader", g.reprintHeader},
                                  {"header", bandObject(g.header)},
                                  {"footer", bandObject(g.footer)}});
    QJsonArray subReports;
    // Sub-reports use the same object shape as the top-level layout, written recursively.
    for (const auto &sub : layout.subReports)
        subReports.append(layoutObject(sub));
    return QJsonObject{{"name", layout.name},
                       {"page", page},
                       {"pipeline", layout.pipeline},
                       {"title", bandObject(layout.title)},
                       {"pageHeader", bandObject(layout.pageHeader)},
                       {"groups", groups},
                       {"detail", bandObject(layout.detail)},
                       {"summary", bandObject(layout.summary)},
                       {"pageFooter", bandObject(layout.pageFooter)},
                       {"subReports", subReports}};
}

ReportLayout layoutValue(const QJsonValue &value)
{
    if (!value.isObject())
        malformed(QStringLiteral("layout sem propriedades"));
    const QJsonObject o = value.toObject();
    ReportLayout layout;
    layout.name = o.value("name").toString();
    const QJsonObject page = o.value("page").toObject();
    // paper and orientation must be known names and margins exactly four numbers; a missing width
    // or height reads as 0.
    layout.page.paper = enumValue<Paper>(page.value("paper"), paperNames, "paper");
    layout.page.customSize
        = QSizeF(page.value("width").toDouble(), page.value("height").toDouble());
    layout.page.orientation
        = enumValue<Orientation>(page.value("orientation"), orientationNames, "orientation");
    const QJsonArray margins = page.value("margins").toArray();
    if (margins.size() != 4)
        malformed(QStringLiteral("margens da página inválidas"));
    layout.page.leftMargin = margins[0].toDouble();
    layout.page.topMargin = margins[1].toDouble();
    layout.page.rightMargin = margins[2].toDouble();
    layout.page.bottomMargin = margins[3].toDouble();
    layout.pipeline = o.value("pipeline").toString();
    layout.title = bandValue(o.value("title"));
    layout.pageHeader = bandValue(o.value("pageHeader"));
    // A group entry that is not an object reads as empty and then fails in bandValue, since its
    // header and footer are missing.
    for (const auto &gv : o.value("groups").toArray()) {
        const QJsonObject g = gv.toObject();
        Group group;
        group.name = g.value("name").toString();
        group.breakField = g.value("breakField").toString();
        group.newPage = g.value("newPage").toBool();
        group.keepTogether = g.value("keepTogether").toBool();
        group.reprintHeader = g.value("reprintHeader").toBool();
        group.header = bandValue(g.value("header"));
        group.footer = bandValue(g.value("footer"));
        layout.groups.push_back(std::move(group));
    }
    layout.detail = bandValue(o.value("detail"));
    layout.summary = bandValue(o.value("summary"));
    layout.pageFooter = bandValue(o.value("pageFooter"));
    // Sub-reports go through layoutValue again, so each must carry its own page section with
    // paper, orientation and four margins.
    for (const auto &sub : o.value("subReports").toArray())
        layout.subReports.push_back(layoutValue(sub));
    return layout;
}

} // namespace

QByteArray saveTemplate(const ReportLayout &layout)
{
    // The top-level keys "formato" and "versao" are in Portuguese, with the layout itself under
    // "layout"; the output is indented UTF-8 JSON.
    const QJsonObject root{
        {"formato", formatName}, {"versao", templateVersion}, {"layout", layoutObject(layout)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ReportLayout loadTemplate(const QByteArray &bytes)
{
    // Checks run in order: JSON syntax (reported with the byte offset of the error), then the
    // format tag, then the version, and only then the layout; each failure is thrown as a
    // TemplateError.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        malformed(
            QStringLiteral("%1 na posição %2").arg(parseErrorText(error.error)).arg(error.offset));
    // A document that is not an object gives an empty object here, so the tag check below fails
    // for it either way.
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value("formato").toString() != formatName)
        malformed(QStringLiteral("falta a identificação \"%1\"").arg(formatName));
    const QJsonValue version = root.value("versao");
    // The version must be a JSON number; a string such as "1" counts as missing.
    if (!version.isDouble())
        malformed(QStringLiteral("falta a versão do formato"));
    // Any version other than templateVersion, older or newer, is rejected without trying to read
    // the layout.
    if (version.toInt() != templateVersion)
        throw TemplateError(
            QStringLiteral("O layout foi gravado na versão %1 do formato de "
                           "relatórios, que este programa não lê (ele lê a versão %2).")
                .arg(version.toInt())
                .arg(templateVersion));
    return layoutValue(root.value("layout"));
}

void saveTemplateFile(const ReportLayout &layout, const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces fileName only on commit, so a failed write
    // leaves an existing template untouched; the first failing step stops the chain and its
    // errorString goes into the message.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(saveTemplate(layout)) < 0 || !file.commit())
        throw TemplateError(QStringLiteral("Não foi possível gravar o layout em \"%1\": %2")
                                .arg(fileName, file.errorString()));
}

ReportLayout loadTemplateFile(const QString &fileName)
{
    // Only opening is checked here; content errors come from loadTemplate, whose messages do not
    // name the file.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("Não foi possível ler o layout \"%1\": %2")
                                .arg(fileName, file.errorString()));
    return loadTemplate(file.readAll());
}

} // namespace tessela::report
