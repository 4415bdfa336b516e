# Shared by scripts/run, scripts/test and scripts/bench: installs what a fresh Debian machine lacks
# and configures a build folder. Sourced, not run.

GLIMMET_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What building and running the game and its tournament service needs (scripts/run).
GLIMMET_RUN_PACKAGES=(
  cmake make g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev
  libhunspell-dev hunspell-tools hunspell-en-us hunspell-en-gb hunspell-fr hunspell-de-de hunspell-es
  libfreetype-dev fonts-league-spartan fonts-fork-awesome
  libsqlite3-dev libpqxx-dev
)
# What the test suites, the sanitizer and fuzz builds and the benchmarks need on top
# (scripts/test, scripts/bench): the PostgreSQL server runs the service's suite a second time.
GLIMMET_TEST_PACKAGES=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev postgresql
)

# glimmet_install_packages PACKAGE...: installs those of them that are missing.
glimmet_install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

glimmet_jobs() {
  nproc 2>/dev/null || echo 2
}

# glimmet_configure DIR [cmake options...]
glimmet_configure() {
  local dir="$1"; shift
  cmake -S "$GLIMMET_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
