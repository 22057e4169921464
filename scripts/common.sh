# Shared by the scripts beside it: the packages, the build, and a Wine that lives wholly inside build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

build_packages=(g++-mingw-w64-x86-64-posix cmake ninja-build)
wine_packages=(wine wine64 xvfb xauth locales fonts-wine fonts-vlgothic fonts-ipafont-gothic)

install_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}"
}

# build_preset NAME
build_preset() {
    cmake --preset "$1" --log-level=WARNING >/dev/null
    cmake --build --preset "$1"
}

# Points DISPLAY at a virtual screen that ends with the script.
start_virtual_display() {
    local ready=$root/build/display.$$
    mkfifo "$ready"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 3>"$ready" &>/dev/null &
    display_pid=$!
    read -r DISPLAY <"$ready"
    export DISPLAY=:$DISPLAY
    rm "$ready"
}

# Starts a prefix under build/wine, making it first if need be. All that runs in it ends with the script.
start_wine() {
    local screen=${display_pid:+virtual}

    # The Japanese locale is what gives Wine code page 932.
    local locales=$root/build/locales
    if [[ ! -f $locales/ja_JP.UTF-8/LC_CTYPE ]]; then
        mkdir -p "$locales"
        localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8"
    fi
    export LOCPATH=$locales WINEPREFIX=$root/build/wine/${screen:-desktop} WINEDEBUG=${WINEDEBUG:--all}
    # No Mono or Gecko prompts, no desktop menu entries, and no debugger to hold a crashed process.
    export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d'
    wine=(env LC_ALL=ja_JP.UTF-8 wine)

    mkdir -p "$WINEPREFIX"
    env LC_ALL=ja_JP.UTF-8 wineserver --persistent 2>/dev/null || true
    if [[ ! -f $WINEPREFIX/ready ]]; then
        "${wine[@]}" wineboot --init &>/dev/null
        # Wine lists its symbol fonts only when they lie in the prefix.
        cp /usr/share/wine/fonts/{marlett,symbol,webdings,wingding}.ttf "$WINEPREFIX/drive_c/windows/Fonts"
        # The dialogs are laid out for a proportional font.
        "${wine[@]}" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d 'VL PGothic' /f &>/dev/null
        if [[ $screen ]]; then
            # There is no window manager, and Wine would wait two seconds for one whenever a window closes.
            "${wine[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f &>/dev/null
        fi
        touch "$WINEPREFIX/ready"
    fi
    # Wine's own processes start with the first program and would otherwise hold on to that program's output.
    "${wine[@]}" cmd /c exit &>/dev/null
}

stop_everything() {
    if [[ ${wine+started} ]]; then
        wineserver --kill || true
        wineserver --wait
    fi
    if [[ ${display_pid-} ]]; then
        kill "$display_pid"
        wait "$display_pid" || true
    fi
}
trap stop_everything EXIT
