#pragma once
// The picture area of the login dialog: the broker's pictures listed in
// "image/image.json" under the program folder as a carousel, or the fixed
// "image/Default.png" when none of them loads.
#include "login/ImageViewLabel.h"

class QBoxLayout;
class QLabel;
class QWidget;

namespace LOZ_SC_Space {

// The (picture path, link) pairs of <programDir>/image/image.json in file
// order; empty when the file is missing, unreadable or not JSON. Picture
// names that could leave the picture folder are left out.
ImageLinkList readLoginImageLinks(const QString &programDir);

// Fills the picture area: drops pairs whose picture does not load, then
// shows the carousel (returned) in pictureLayout, or the default picture in
// pictureLabel (null returned).
ImageViewLabel *showLoginImage(QWidget *dialog, QLabel *pictureLabel, QBoxLayout *pictureLayout,
                               ImageLinkList imageLinks, const QString &programDir);

} // namespace LOZ_SC_Space
