#pragma once

class Widget;

// One panel of every menu control there is, in every form the tests look at, for the
// screenshots and the paint benchmark. The controls of each later kind join it.
class MenuGallery
{
public:
    // Writes the gallery's pictures beside the application's folder
    // ("../icons/gallery-*.png"); true when they are there.
    static bool writePictures();
    // Builds the gallery as a panel filling the parent, two columns side by side in
    // landscape and one above the other in portrait, and lays it out. Needs
    // g_menuFrame for the theme.
    static Widget* build(Widget* parent);
};
