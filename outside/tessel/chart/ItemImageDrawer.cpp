/*
 * Install gives CItemImages a callback that turns an anchored item into image bytes. A picture
 * keeps its stored bytes when they are PNG, JPEG, GIF or BMP and is re-encoded as PNG otherwise. A
 * chart is painted by CItemPainter at the requested size and saved as PNG. Each path fills the
 * ItemImage's raw bytes, base64 text, MIME type and pixel size. The callback returns false for
 * other kinds and for pictures or charts that cannot be read.
 */
#include "outside/tessel/chart/ItemImageDrawer.h"

#include "outside/tessel/chart/ItemPainter.h"
#include "outside/tessel/files/ItemImages.h"
#include "outside/tessel/files/PlovisImport.h"
#include "outside/tessel/model/AnchoredItem.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace tessel {

namespace {

void SetPng(const QImage& picture, ItemImage& image)
{
    // Encodes in memory and fills the raw bytes, base64 text and MIME type from the same PNG data.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    image.bytes = bytes.toStdString();
    image.base64 = bytes.toBase64().toStdString();
    image.mimeType = "image/png";
}

// The picture's own bytes when workbooks and pages take its format as it is.
bool PictureImage(const AnchoredItem& item, ItemImage& image)
{
    const QImage picture = CItemPainter::Picture(item);
    if (picture.isNull())
        return false;
    image.width = picture.width();
    image.height = picture.height();
    const std::string original = CItemPainter::PictureBytes(item);
    QByteArray data(original.data(), static_cast<qsizetype>(original.size()));
    QBuffer buffer(&data);
    // The format is detected from the bytes' content, and an empty result matches none of the kept
    // formats.
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    for (const char* kept : { "png", "jpeg", "gif", "bmp" }) {
        if (format == kept && !original.empty()) {
            image.bytes = original;
            image.base64 = data.toBase64().toStdString();
            image.mimeType = std::string("image/") + kept;
            return true;
        }
    }
    SetPng(picture, image);
    return true;
}

bool DrawnImage(const AnchoredItem& item, int width, int height, ItemImage& image)
{
    PlovisChart chart;
    // A chart whose XML CPlovisImport cannot read yields no image.
    if (!CPlovisImport::Read(item.xml, chart))
        return false;
    QImage drawn(width, height, QImage::Format_ARGB32_Premultiplied);
    // The white fill keeps the PNG from having a transparent background.
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing, true);
        CItemPainter::PaintItem(painter, QRect(0, 0, width, height), item);
    }
    image.width = width;
    image.height = height;
    SetPng(drawn, image);
    return true;
}

} // namespace

void CItemImageDrawer::Install()
{
    CItemImages::Install([](const AnchoredItem& item, int width, int height, ItemImage& image) {
        if (item.kind == "picture")
            return PictureImage(item, image);
        if (item.kind == "chart")
            return DrawnImage(item, width, height, image);
        return false;
    });
}

} // namespace tessel
