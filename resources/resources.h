// Albumry's built-in resources: the menu, every dialog template, the icon, the
// logo bitmap and the empty-catalogue image, registered with the window layer.
#pragma once

// Registers every resource with the window layer's resource table. Called once
// by the entry point and by test fixtures before any window is made; calling
// it again is harmless.
void install_albumry_resources();
