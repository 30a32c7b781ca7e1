#pragma once
// Registers the resources compiled into the program (style sheet, fonts,
// pictures, translations). Call once after the application object exists.
void initZymResources();
