// The shared main of the benchmarks: SDL's video subsystem (dummy driver headless) around the run.
#include <SDL.h>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    SDL_Init(SDL_INIT_VIDEO);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
