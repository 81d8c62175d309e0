# The analyser's band levels are held against FFTW3's transforms; only the tests link it.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::QUILLON_FFTW3)
    pkg_check_modules(QUILLON_FFTW3 REQUIRED IMPORTED_TARGET fftw3)
endif()
target_link_libraries(${target} PRIVATE PkgConfig::QUILLON_FFTW3)
