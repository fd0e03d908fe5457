// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's pictures (splash, about picture, window icon) with
// QPainter and writes them as PNG files, with rows that are quick to read,
// the splash also as bare pixels and the icon also as the Windows program's
// icon file, into the folder given on the command line. Run by hand when a picture changes; the files are kept in the source
// tree so that the program itself only loads them.
//
//   draw_pictures <output folder>

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cstdio>

namespace {

const QColor gold(0xd9, 0xae, 0x4a);
const QColor darkGold(0x8a, 0x64, 0x1c);
const QColor shieldBlue(0x23, 0x45, 0x9c);
const QColor shieldNavy(0x10, 0x1f, 0x52);
const QColor steel(0xe4, 0xe8, 0xee);
const QColor steelShade(0x8c, 0x96, 0xa6);
const QColor leather(0x5a, 0x36, 0x1c);
const QColor parchment(0xf1, 0xe0, 0xb4);
const QColor parchmentDark(0xc9, 0xa9, 0x6c);
const QColor ink(0x4a, 0x2c, 0x12);

// The emblem of the icon, on a 256 × 256 grid: a heater shield with a sword
// standing on it, point up. The hand-written SVG uses the same geometry.
QPainterPath shieldPath()
{
    QPainterPath p;
    p.moveTo(40, 44);
    p.lineTo(216, 44);
    p.lineTo(216, 122);
    p.cubicTo(216, 178, 176, 212, 128, 240);
    p.cubicTo(80, 212, 40, 178, 40, 122);
    p.closeSubpath();
    return p;
}

void drawSword(QPainter &g)
{
    // Blade with its fuller.
    QPainterPath blade;
    blade.moveTo(128, 8);
    blade.lineTo(141, 30);
    blade.lineTo(141, 176);
    blade.lineTo(115, 176);
    blade.lineTo(115, 30);
    blade.closeSubpath();
    QLinearGradient bladeShade(115, 0, 141, 0);
    bladeShade.setColorAt(0, steel);
    bladeShade.setColorAt(0.5, Qt::white);
    bladeShade.setColorAt(1, steelShade);
    g.setPen(QPen(QColor(0x3a, 0x40, 0x4c), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(bladeShade);
    g.drawPath(blade);
    g.setPen(QPen(steelShade, 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(128, 36), QPointF(128, 168));

    // Cross-guard, grip and pommel.
    g.setPen(QPen(darkGold, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(gold);
    g.drawRoundedRect(QRectF(82, 174, 92, 16), 6, 6);
    g.setBrush(leather);
    g.drawRect(QRectF(120, 190, 16, 34));
    g.setBrush(gold);
    g.drawEllipse(QPointF(128, 234), 12, 12);
}

void drawEmblem(QPainter &g)
{
    QLinearGradient field(0, 44, 0, 240);
    field.setColorAt(0, shieldBlue);
    field.setColorAt(1, shieldNavy);
    g.setPen(QPen(gold, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(field);
    g.drawPath(shieldPath());
    // A thin inner line gives the rim some depth at large sizes.
    g.setPen(QPen(darkGold, 2));
    g.setBrush(Qt::NoBrush);
    g.save();
    g.translate(128, 140);
    g.scale(0.86, 0.86);
    g.translate(-128, -140);
    g.drawPath(shieldPath());
    g.restore();
    drawSword(g);
}

QImage icon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(size / 256.0, size / 256.0);
    drawEmblem(g);
    return img;
}

// A dragon in flight, facing left, drawn as one dark silhouette.
QPainterPath dragonPath()
{
    QPainterPath d;
    // Head and neck.
    d.moveTo(118, 104);              // snout
    d.lineTo(132, 96);
    d.lineTo(138, 88);               // horn
    d.lineTo(140, 95);
    d.cubicTo(150, 96, 158, 100, 166, 106);   // neck down to the shoulders
    // Upper wing, raised, with a scalloped trailing edge.
    d.cubicTo(170, 86, 176, 62, 172, 38);
    d.cubicTo(190, 48, 208, 56, 236, 56);
    d.quadTo(226, 66, 228, 76);
    d.quadTo(216, 74, 210, 84);
    d.quadTo(200, 80, 194, 92);
    d.quadTo(188, 92, 186, 104);
    // Back, tail and its spade.
    d.cubicTo(204, 108, 226, 116, 246, 112);
    d.cubicTo(262, 109, 272, 100, 280, 92);
    d.lineTo(290, 88);
    d.lineTo(284, 100);
    d.lineTo(276, 98);
    d.cubicTo(266, 112, 252, 122, 232, 124);
    d.cubicTo(214, 126, 196, 120, 184, 116);
    // Hind leg, belly, lower wing and foreleg.
    d.lineTo(186, 126);
    d.lineTo(178, 130);
    d.lineTo(176, 118);
    d.cubicTo(170, 120, 164, 118, 160, 116);
    d.quadTo(150, 130, 140, 142);
    d.quadTo(146, 128, 138, 124);
    d.quadTo(144, 118, 150, 112);
    d.cubicTo(146, 110, 142, 108, 138, 108);
    d.lineTo(130, 110);
    d.closeSubpath();
    return d;
}

void drawStars(QPainter &g, const QRectF &area)
{
    // A fixed linear congruential sequence keeps the sky the same on every run.
    quint32 seed = 20260;
    auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return (seed >> 8) & 0xffff; };
    g.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const double x = area.left() + area.width() * next() / 65535.0;
        const double y = area.top() + area.height() * next() / 65535.0;
        const double r = 0.4 + 1.0 * next() / 65535.0;
        g.setBrush(QColor(255, 250, 230, 120 + next() % 120));
        g.drawEllipse(QPointF(x, y), r, r);
    }
}

void drawMountains(QPainter &g)
{
    QPainterPath far;
    far.moveTo(0, 250);
    far.lineTo(40, 214); far.lineTo(70, 232); far.lineTo(112, 190);
    far.lineTo(150, 228); far.lineTo(190, 200); far.lineTo(232, 236);
    far.lineTo(270, 206); far.lineTo(303, 226); far.lineTo(303, 300);
    far.lineTo(0, 300);
    far.closeSubpath();
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x4a, 0x33, 0x52));
    g.drawPath(far);

    QPainterPath near;
    near.moveTo(0, 266);
    near.lineTo(30, 250); near.lineTo(62, 262); near.lineTo(98, 236);
    near.lineTo(122, 244); near.lineTo(138, 226);   // the castle's crag
    near.lineTo(160, 226); near.lineTo(178, 248); near.lineTo(214, 258);
    near.lineTo(252, 240); near.lineTo(303, 262); near.lineTo(303, 376);
    near.lineTo(0, 376);
    near.closeSubpath();
    g.setBrush(QColor(0x1f, 0x16, 0x2a));
    g.drawPath(near);

    // A keep with two towers on the crag, crenellated.
    QPainterPath castle;
    castle.addRect(132, 200, 10, 28);
    castle.addRect(156, 196, 10, 32);
    castle.addRect(140, 210, 18, 18);
    for (int x = 132; x < 142; x += 4) castle.addRect(x, 196, 2.5, 4);
    for (int x = 156; x < 166; x += 4) castle.addRect(x, 192, 2.5, 4);
    for (int x = 140; x < 158; x += 4) castle.addRect(x, 206, 2.5, 4);
    castle.setFillRule(Qt::WindingFill);
    g.drawPath(castle);
    // Lit windows.
    g.setBrush(QColor(0xf4, 0xc2, 0x5a));
    g.drawRect(QRectF(136, 208, 2, 4));
    g.drawRect(QRectF(160, 204, 2, 4));
    g.drawRect(QRectF(148, 216, 2, 4));
}

void drawBanner(QPainter &g, const QRectF &r, const QString &title, const QString &subtitle)
{
    // A parchment scroll: the sheet, then a rolled end on each side.
    QLinearGradient sheet(0, r.top(), 0, r.bottom());
    sheet.setColorAt(0, parchment);
    sheet.setColorAt(1, parchmentDark);
    g.setPen(QPen(ink, 1.5));
    g.setBrush(sheet);
    g.drawRect(r);
    for (const double x : {r.left(), r.right()}) {
        QLinearGradient roll(x - 7, 0, x + 7, 0);
        roll.setColorAt(0, parchmentDark);
        roll.setColorAt(0.5, parchment);
        roll.setColorAt(1, parchmentDark);
        g.setBrush(roll);
        g.drawRoundedRect(QRectF(x - 7, r.top() - 5, 14, r.height() + 10), 6, 6);
    }

    QFont titleFont(QStringLiteral("Liberation Serif"));
    titleFont.setPixelSize(34);
    titleFont.setBold(true);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    g.setFont(titleFont);
    g.setPen(ink);
    QRectF titleBox(r.left(), r.top() + 4, r.width(), r.height() * 0.62);
    g.drawText(titleBox, Qt::AlignCenter, title);

    QFont small(QStringLiteral("Liberation Serif"));
    small.setPixelSize(13);
    small.setItalic(true);
    g.setFont(small);
    QRectF subBox(r.left(), titleBox.bottom() - 4, r.width(), r.bottom() - titleBox.bottom());
    g.drawText(subBox, Qt::AlignCenter, subtitle);
}

// Splash picture, 303 × 376 logical pixels at the given scale.
QImage splash(int scale)
{
    QImage img(303 * scale, 376 * scale, QImage::Format_RGB32);
    img.setDevicePixelRatio(scale);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 260);
    sky.setColorAt(0, QColor(0x0a, 0x0e, 0x24));
    sky.setColorAt(0.55, QColor(0x33, 0x24, 0x4c));
    sky.setColorAt(0.85, QColor(0x9c, 0x4a, 0x3c));
    sky.setColorAt(1, QColor(0xe0, 0x8a, 0x44));
    g.fillRect(QRectF(0, 0, 303, 376), sky);
    drawStars(g, QRectF(0, 0, 303, 150));

    // Moon with a soft halo, the dragon crossing in front of it.
    QRadialGradient halo(QPointF(222, 74), 60);
    halo.setColorAt(0, QColor(255, 244, 210, 90));
    halo.setColorAt(1, QColor(255, 244, 210, 0));
    g.setPen(Qt::NoPen);
    g.setBrush(halo);
    g.drawEllipse(QPointF(222, 74), 60, 60);
    g.setBrush(QColor(0xf6, 0xec, 0xcf));
    g.drawEllipse(QPointF(222, 74), 30, 30);
    g.setBrush(QColor(0x16, 0x0f, 0x1e));
    g.drawPath(dragonPath());

    drawMountains(g);

    drawBanner(g, QRectF(30, 300, 243, 58), QStringLiteral("Kelvandor"),
               QStringLiteral("création de personnage"));

    // A double gold rule frames the picture.
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(darkGold, 3));
    g.drawRect(QRectF(1.5, 1.5, 300, 373));
    g.setPen(QPen(gold, 1));
    g.drawRect(QRectF(5.5, 5.5, 292, 365));
    return img;
}

// About picture, 153 × 121: the emblem between two crossed swords on parchment.
QImage aboutPicture(int scale)
{
    QImage img(153 * scale, 121 * scale, QImage::Format_RGB32);
    img.setDevicePixelRatio(scale);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);

    QRadialGradient sheet(QPointF(76.5, 60.5), 95);
    sheet.setColorAt(0, parchment);
    sheet.setColorAt(1, parchmentDark);
    g.fillRect(QRectF(0, 0, 153, 121), sheet);

    // Two swords crossed behind the shield, points up.
    for (const double angle : {-38.0, 38.0}) {
        g.save();
        g.translate(76.5, 60);
        g.rotate(angle);
        g.scale(0.5, 0.5);
        g.translate(-128, -128);
        drawSword(g);
        g.restore();
    }
    g.save();
    g.translate(76.5 - 42, 14);
    g.scale(84 / 256.0, 84 / 256.0);
    drawEmblem(g);
    g.restore();

    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(ink, 2));
    g.drawRect(QRectF(1, 1, 151, 119));
    g.setPen(QPen(darkGold, 1));
    g.drawRect(QRectF(4.5, 4.5, 144, 112));
    return img;
}

// PNG keeps each row of pixels behind a filter that the reader undoes
// before it can use the row. Qt's writer picks the filters that compress
// best, mostly Paeth, and undoing Paeth costs more than inflating the whole
// picture: the splash took twice as long to read. Every row here goes
// unfiltered, for a file of about the same size that a reader only inflates.
quint32 crc32(const QByteArray &bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ static_cast<quint8>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendBigEndian(QByteArray &out, quint32 v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((v >> shift) & 0xFF));
}

void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendBigEndian(out, static_cast<quint32>(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out.append(typed);
    appendBigEndian(out, crc32(typed));
}

// 8 bits a channel: RGB for an opaque image, RGBA (not premultiplied) for one
// with an alpha channel.
QByteArray unfilteredPng(const QImage &img)
{
    const bool alpha = img.hasAlphaChannel();
    const QImage rows = img.convertToFormat(alpha ? QImage::Format_RGBA8888
                                                  : QImage::Format_RGB888);
    const int rowBytes = rows.width() * (alpha ? 4 : 3);
    QByteArray raw;
    raw.reserve((rowBytes + 1) * rows.height());
    for (int y = 0; y < rows.height(); ++y) {
        raw.append('\0');  // filter type None
        raw.append(reinterpret_cast<const char *>(rows.constScanLine(y)), rowBytes);
    }

    QByteArray header;
    appendBigEndian(header, static_cast<quint32>(rows.width()));
    appendBigEndian(header, static_cast<quint32>(rows.height()));
    header.append(char(8));               // bits per channel
    header.append(char(alpha ? 6 : 2));   // colour type
    header.append(3, char(0));            // deflate, standard filters, no interlace

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    // qCompress puts the length in front of a zlib stream, which is what
    // the image data of a PNG is.
    appendChunk(png, "IDAT", qCompress(raw, 9).mid(4));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

// The splash is the one picture painted in the first frame of a start-up,
// and even unfiltered, inflating it took as many instructions as a tenth of
// the whole start-up. So it is also kept as bare pixels, which the program
// shows straight from its resources without decoding or copying them:
// "KPX1", the width and the height as 32-bit little-endian numbers, four
// zero bytes, then the rows from the top, each pixel 0xffRRGGBB as a 32-bit
// little-endian number (bytes blue, green, red, 255).
QByteArray barePixels(const QImage &img)
{
    const QImage rows = img.convertToFormat(QImage::Format_RGB32);
    QByteArray out("KPX1", 4);
    auto appendLittleEndian = [&out](quint32 v) {
        for (int shift = 0; shift < 32; shift += 8)
            out.append(static_cast<char>((v >> shift) & 0xFF));
    };
    appendLittleEndian(static_cast<quint32>(rows.width()));
    appendLittleEndian(static_cast<quint32>(rows.height()));
    appendLittleEndian(0);
    out.reserve(out.size() + qsizetype(rows.width()) * rows.height() * 4);
    for (int y = 0; y < rows.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rows.constScanLine(y));
        for (int x = 0; x < rows.width(); ++x)
            appendLittleEndian(0xFF000000u | line[x]);
    }
    return out;
}

bool savePixels(const QImage &img, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    const QByteArray pixels = barePixels(img);
    if (!file.open(QIODevice::WriteOnly) || file.write(pixels) != pixels.size()
        || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool save(const QImage &img, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    const QByteArray png = unfilteredPng(img);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // What is read back must be what was drawn.
    const QImage::Format check = QImage::Format_ARGB32;
    if (QImage(path).convertToFormat(check) != img.convertToFormat(check)) {
        std::fprintf(stderr, "%s does not read back as drawn\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The icon of the Windows program: every size in one .ico file, each image
// stored as PNG, as the format allows since Windows Vista.
bool saveIco(const QList<QImage> &images, const QDir &dir, const QString &name)
{
    QByteArray header, data;
    auto put16 = [](QByteArray &to, quint16 v) {
        const quint16 le = qToLittleEndian(v);
        to.append(reinterpret_cast<const char *>(&le), 2);
    };
    auto put32 = [](QByteArray &to, quint32 v) {
        const quint32 le = qToLittleEndian(v);
        to.append(reinterpret_cast<const char *>(&le), 4);
    };
    put16(header, 0);  // reserved
    put16(header, 1);  // an icon, not a cursor
    put16(header, quint16(images.size()));
    const quint32 firstImage = quint32(6 + 16 * images.size());
    for (const QImage &img : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!img.save(&buffer, "PNG"))
            return false;
        // A width or height of 256 is written as 0.
        header.append(char(img.width() & 0xFF));
        header.append(char(img.height() & 0xFF));
        header.append(char(0));  // no palette
        header.append(char(0));  // reserved
        put16(header, 1);        // colour planes
        put16(header, 32);       // bits per pixel
        put32(header, quint32(png.size()));
        put32(header, firstImage + quint32(data.size()));
        data += png;
    }
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(header + data) != header.size() + data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    std::printf("%s\n", qPrintable(file.fileName()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <output folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = save(splash(1), dir, QStringLiteral("splash.png"))
              && savePixels(splash(1), dir, QStringLiteral("splash.pixels"))
              && save(splash(2), dir, QStringLiteral("splash@2x.png"))
              && save(aboutPicture(1), dir, QStringLiteral("about.png"))
              && save(aboutPicture(2), dir, QStringLiteral("about@2x.png"));
    QList<QImage> icons;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icons << icon(size);
        ok = ok && save(icons.last(), dir, QStringLiteral("icon-%1.png").arg(size));
    }
    ok = ok && saveIco(icons, dir, QStringLiteral("kelvandor.ico"));
    return ok ? 0 : 1;
}
