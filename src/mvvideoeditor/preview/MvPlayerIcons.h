#pragma once

class QWidget;

// Gives the tool buttons of a player form (found by their object names) the pictures of their
// commands: the desktop theme's where it has one, else the widget style's.
void mvSetPlayerButtonIcons(QWidget* form);
