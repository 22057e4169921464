// The records of markers, polylines and polygons in workspace and object files. Other programs read and write these
// too, so neither the form nor the log texts, odd as some are, may change.
#include "foundation/Log.h"
#include "model/ObjectText.h"

namespace BRV::Map {
namespace {

constexpr char kMarker[] = "Marker";
constexpr char kPolyline[] = "Polyline";
constexpr char kPolygon[] = "Polygon";
constexpr char kPoint[] = "Point";
constexpr char kLabelStyle[] = "LabelStyle";
constexpr char kIconStyle[] = "IconStyle";
constexpr char kLineStyle[] = "LineStyle";
constexpr char kFillStyle[] = "FillStyle";

// One kind of line, and what is logged when it is bad. A null text refuses without a log line.
struct LineForm {
    const char* keyword;
    size_t column;      // of the keyword: 0 in a record's first line, 1 in a sub-line
    // Counts the whole row, with the keyword and, in a sub-line, the empty field before it. It
    // must cover every field the line's parser takes, because FieldReader goes on to the next
    // index without looking at the row's size.
    size_t fieldCount;  // at least
    const char* missing;
    const char* tooShort;
    const char* invalid;
};

// Six is the keyword, id, layer id, longitude, latitude and text.
constexpr LineForm kMarkerLine = {kMarker, 0, 6, nullptr, "Marker fields are short.", "Marker fields are wrong."};
// Fourteen is the empty first field, the keyword and the twelve values that parseLabel reads.
constexpr LineForm kLabelLine = {
    kLabelStyle, 1, 14, nullptr, "LabelStyle fields are short.", "LabelStyle fields are wrong."};
constexpr LineForm kIconLine = {
    kIconStyle, 1, 12, nullptr, "IconStyle fields are short.", "IconStyle fields are wrong."};
constexpr LineForm kPolylineLine = {kPolyline, 0, 3, nullptr, "lineCount is short.", "Polyline fields are invalid."};
constexpr LineForm kPolygonLine = {
    kPolygon, 0, 3, "Polygon is not found.", "Polygon Fields are short.", "Polygon fields are invalid."};
constexpr LineForm kStrokeLine = {
    kLineStyle, 1, 5, nullptr, "LineStyle Fields are short.", "LineStyle fields are invalid."};
// Shares two texts with the polyline's line, but a polygon without a LineStyle is logged while a
// polyline is refused silently.
constexpr LineForm kBorderLine = {kLineStyle,         1, 5, "LineStyle is not found.", kStrokeLine.tooShort,
                                  kStrokeLine.invalid};
constexpr LineForm kFillLine = {
    kFillStyle, 1, 6, "FillType is not found.", "FillStyle Fields are short.", "FillType fields are invalid."};
constexpr LineForm kPointLine = {kPoint, 1, 4, nullptr, "Point Fields are short.", "Point fields are invalid."};

// Walks the lines of one record. Every step gives false once it has logged why the record is refused.
class RecordReader {
public:
    // Keeps references to the context and the file, so both must outlive the reader. A wrong
    // version goes to ThrowLogged instead of being an ordinary refusal.
    RecordReader(const char* method, const RecordContext& context, const ObjectText& file, int line)
        : method(method), context(context), file(file), next(line)
    {
        if (context.version != kFileFormatVersion)
            ThrowLogged(method, "version is wrong.");
    }

    // The line before the next one to read. It is the record's end once every step has succeeded.
    int GetLastLine() const { return next - 1; }

    // Asks for three rows from the record's first one on: in a file of 10 rows a record can start
    // at index 7 but not at 8. That is a lower limit for all kinds; ReadLine and ReadPoints find
    // out what else is lacking.
    bool HasRoomForRecord(const char* message) const { return next + 3 <= file.GetRowCount() || Refuse(message); }

    // `parse` takes the fields behind the keyword and says whether they are valid.
    bool ReadLine(const LineForm& form, auto parse)
    {
        const int line = file.FindKeyLine(next, form.keyword, form.column);
        if (line == file.kNoLine)
            return Refuse(form.missing);
        // Comes before any parsing, so that a short row is refused with its own text.
        if (file[line].size() < form.fieldCount)
            return Refuse(form.tooShort);
        // Goes on from the line that was found. This happens before parsing, so after a failure
        // the position means nothing and the record has to be given up.
        next = line + 1;
        // The first value is at index 1 in a record's first line and at index 2 in a sub-line.
        FieldReader fields(file[line], form.column + 1);
        return parse(fields) || Refuse(form.invalid);
    }

    // Every record passes through here, so the datum is checked along with the ids, and a bad one
    // is reported as an invalid first line.
    bool ParseIds(FieldReader& fields)
    {
        fields.Read(id, layerId);
        // The file's layer id is read even when it is overridden, which moves the reader on to the
        // next field. The check below then sees the override, so an empty or overlong layer id in
        // the file does no harm.
        if (!context.layerIdOverride.empty())
            layerId = context.layerIdOverride;
        return IsStorableId(id) && IsStorableId(layerId) && context.datum <= Datum::Itrf2;
    }

    bool ParsePosition(FieldReader& fields, Position& position) const
    {
        fields.Read(position.lon, position.lat);
        // The conversion would fold an impossible position back onto the globe.
        if (!IsOnGlobe(position.lon, position.lat))
            return false;
        // Objects hold ITRF positions, whatever datum the file uses. The result is checked again,
        // so that a position which the conversion carries out of range is refused too.
        position = ToItrf(context.datum, position);
        return IsOnGlobe(position.lon, position.lat);
    }

    // Reads the two lines that polylines and polygons have in common. WriteFigureHead writes them
    // in the same order.
    bool ReadFigureHead(const LineForm& firstLine, const LineForm& styleLine, LineStyle& style)
    {
        return ReadLine(firstLine, [&](FieldReader& fields) { return ParseIds(fields); }) &&
               ReadLine(styleLine, [&](FieldReader& fields) {
                   fields.Read(style.type, style.width, style.colour);
                   return style.IsStorable();
               });
    }

    bool ReadPoints(Figure& figure)
    {
        std::vector<LonLat> points;
        // Ends when no further Point line is found. A Point line that is bad refuses the whole
        // record instead of being skipped.
        while (file.FindKeyLine(next, kPoint, kPointLine.column) != file.kNoLine) {
            Position position;
            if (!ReadLine(kPointLine, [&](FieldReader& fields) { return ParsePosition(fields, position); }))
                return false;
            points.emplace_back(position.lon, position.lat);
        }
        // Handed over in one go, because SetPoints projects the whole list each time.
        figure.SetPoints(std::move(points));
        return figure.GetPoints().size() >= Figure::kMinPoints || Refuse("Point size is small.");
    }

    std::string id;
    std::string layerId;

private:
    // A null message ends the expression before Fail is reached, so nothing is logged.
    bool Refuse(const char* message) const { return message && Fail(method, message); }

    const char* method;
    const RecordContext& context;
    const ObjectText& file;
    int next;
};

wchar_t ParseGlyph(const std::string& text)
{
    // An unusable glyph becomes 0 and does not cost the record. Catching std::logic_error covers
    // both std::invalid_argument and std::out_of_range.
    try {
        return static_cast<wchar_t>(StrUtl::ToInt(text));
    } catch (const std::logic_error&) {
        return 0;
    }
}

void WriteFigureHead(RecordWriter& writer, const char* keyword, const Figure& figure)
{
    writer.WriteLine(keyword, figure.GetId(), figure.GetLayerId());
    writer.WriteSubLine(kLineStyle, figure.lineStyle.type, figure.lineStyle.width, figure.lineStyle.colour);
}

void WritePoints(RecordWriter& writer, const Figure& figure, Datum datum)
{
    for (const LonLat& point : figure.GetPoints()) {
        // The reverse of ParsePosition: from the ITRF position held to the datum of the file.
        const auto [lon, lat] = FromItrf({point.lon, point.lat}, datum);
        writer.WriteSubLine(kPoint, lon, lat);
    }
}

}  // namespace

// Keywords match in any case. The line number moves to the record's last line on success and stays
// put otherwise, so adding one leads past whatever was consumed.
std::unique_ptr<Object> ObjectText::ReadObject(const RecordContext& context, int& line) const
{
    const std::string& keyword = (*this)[line][0];
    if (StrUtl::EqualNoCase(keyword, kMarker))
        return Marker::FromTabbedText(context, *this, line);
    if (StrUtl::EqualNoCase(keyword, kPolyline))
        return Polyline::FromTabbedText(context, *this, line);
    if (StrUtl::EqualNoCase(keyword, kPolygon))
        return Polygon::FromTabbedText(context, *this, line);
    return nullptr;
}

bool Object::HasStorableIds() const
{
    return IsStorableId(GetId()) && IsStorableId(layerId);
}

// Puts the ids and styles to the same tests as FromTabbedText; the position and the text are not
// looked at.
bool Marker::IsStorable() const
{
    return HasStorableIds() && labelStyle.IsStorable() && iconStyle.IsStorable();
}

void Marker::ToTabbedText(RecordWriter& writer, Datum datum) const
{
    const auto [lon, lat] = FromItrf(position, datum);
    const LabelStyle& label = labelStyle;
    const IconStyle& icon = iconStyle;
    // The order of the fields here and in the two sub-lines must match the Read calls in
    // FromTabbedText, as nothing in the file names them.
    writer.WriteLine(kMarker, GetId(), GetLayerId(), lon, lat, text);
    writer.WriteSubLine(kLabelStyle, label.type, label.fontName, label.fontSize, label.textColour, label.backColour,
                        label.bold, label.italic, label.halo, label.shade, label.position, label.offsetX,
                        label.offsetY);
    // The glyph goes out as its number, 65 for an A, which ParseGlyph turns back.
    writer.WriteSubLine(kIconStyle, icon.type, icon.size, icon.colour, icon.keyColour, icon.halo, icon.shade,
                        icon.shapeIndex, icon.fontName, icon.glyph, icon.imagePath);
}

std::unique_ptr<Marker> Marker::FromTabbedText(const RecordContext& context, const ObjectText& file, int& line)
{
    RecordReader reader("BRV::Map::Marker::FromTabbedText", context, file, line);
    Position position;
    std::string text;
    LabelStyle label;
    IconStyle icon;

    // FieldReader hands out fields in turn, so the ids, the position and the text must be read in
    // this order.
    const auto parseHead = [&](FieldReader& fields) {
        const bool hasIds = reader.ParseIds(fields);
        const bool hasPosition = reader.ParsePosition(fields, position);
        fields.Read(text);
        return hasIds && hasPosition;
    };
    const auto parseLabel = [&](FieldReader& fields) {
        fields.Read(label.type, label.fontName, label.fontSize, label.textColour, label.backColour, label.bold,
                    label.italic, label.halo, label.shade, label.position, label.offsetX, label.offsetY);
        return label.IsStorable();
    };
    const auto parseIcon = [&](FieldReader& fields) {
        // Taken as text first, since FieldReader would let an exception from ToInt through.
        std::string glyph;
        fields.Read(icon.type, icon.size, icon.colour, icon.keyColour, icon.halo, icon.shade, icon.shapeIndex,
                    icon.fontName, glyph, icon.imagePath);
        icon.glyph = ParseGlyph(glyph);
        return icon.IsStorable();
    };
    // The steps run left to right and stop at the first refusal. A marker must have all three
    // lines, with the label before the icon.
    if (!reader.HasRoomForRecord(nullptr) || !reader.ReadLine(kMarkerLine, parseHead) ||
        !reader.ReadLine(kLabelLine, parseLabel) || !reader.ReadLine(kIconLine, parseIcon))
        return nullptr;
    // Set after the last step that can refuse, so a refused marker leaves the caller's line as it
    // was.
    line = reader.GetLastLine();
    return std::make_unique<Marker>(std::move(reader.id), std::move(reader.layerId), position, std::move(text),
                                    std::move(label), std::move(icon));
}

bool Polyline::IsStorable() const
{
    return HasStorableIds() && lineStyle.IsStorable();
}

void Polyline::ToTabbedText(RecordWriter& writer, Datum datum) const
{
    WriteFigureHead(writer, kPolyline, *this);
    WritePoints(writer, *this, datum);
}

std::unique_ptr<Polyline> Polyline::FromTabbedText(const RecordContext& context, const ObjectText& file, int& line)
{
    RecordReader reader("BRV::Map::Polyline::FromTabbedText", context, file, line);
    LineStyle stroke;
    if (!reader.HasRoomForRecord(nullptr) || !reader.ReadFigureHead(kPolylineLine, kStrokeLine, stroke))
        return nullptr;

    // The figure is made before its points are read, since ReadPoints fills it and checks the
    // count on it. The reader's ids are moved from here on.
    auto polyline = std::make_unique<Polyline>(std::move(reader.id), std::move(reader.layerId), stroke);
    if (!reader.ReadPoints(*polyline))
        return nullptr;
    line = reader.GetLastLine();
    return polyline;
}

bool Polygon::IsStorable() const
{
    return HasStorableIds() && lineStyle.IsStorable() && fillStyle.IsStorable();
}

void Polygon::ToTabbedText(RecordWriter& writer, Datum datum) const
{
    WriteFigureHead(writer, kPolygon, *this);
    // The fill goes between the line style and the points, where FromTabbedText looks for it.
    writer.WriteSubLine(kFillStyle, fillStyle.type, fillStyle.foreColour, fillStyle.backColour,
                        fillStyle.useBackColour);
    WritePoints(writer, *this, datum);
}

std::unique_ptr<Polygon> Polygon::FromTabbedText(const RecordContext& context, const ObjectText& file, int& line)
{
    RecordReader reader("BRV::Map::Polygon::FromTabbedText", context, file, line);
    LineStyle border;
    FillStyle fill;
    const auto parseFill = [&](FieldReader& fields) {
        fields.Read(fill.type, fill.foreColour, fill.backColour, fill.useBackColour);
        return fill.IsStorable();
    };
    // Unlike the other two kinds, a polygon with too few rows left is logged.
    if (!reader.HasRoomForRecord("lineCount is short.") || !reader.ReadFigureHead(kPolygonLine, kBorderLine, border) ||
        !reader.ReadLine(kFillLine, parseFill))
        return nullptr;

    auto polygon = std::make_unique<Polygon>(std::move(reader.id), std::move(reader.layerId), border, fill);
    if (!reader.ReadPoints(*polygon))
        return nullptr;
    line = reader.GetLastLine();
    return polygon;
}

}  // namespace BRV::Map
