// The albumry program: Albumry's window layer shown with Qt.
#include "app/start_up.h"
#include "resources/resources.h"

int main() {
    install_albumry_resources();
    // Every process is a first instance: this platform has no earlier instance
    // to report, so each one enrols with the 3-D look and makes its class known.
    constexpr HINSTANCE instance = 1;
    constexpr HINSTANCE no_previous_instance = 0;
    return albumry_main(instance, no_previous_instance, SW_SHOWNORMAL);
}
