# Installs the Debian packages named as arguments that are not installed yet.
# Sourced by the top-level scripts; runs apt-get as root, or through sudo.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "These packages are missing and I am not root: ${missing[*]}" >&2
      return 1
    fi
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Packages every build of the engine needs.
# openjdk-17-jdk-headless gives the Java binding its jni.h.
BUILD_PACKAGES=(cmake ninja-build g++ make binutils pkg-config python3 libespeak-ng-dev espeak-ng-data openjdk-17-jdk-headless)
# Packages the tests and benchmarks need as well.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libicu-dev openjdk-17-jdk-headless)
