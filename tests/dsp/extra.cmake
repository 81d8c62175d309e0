# The band-filter tables are checked against FFTW3's transforms; only the tests link it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFTW3 REQUIRED IMPORTED_TARGET fftw3)
target_link_libraries(${target} PRIVATE PkgConfig::FFTW3)
