/* Renders our SVG pictures with the same rasterizer the game uses (SDL_image),
 * so what we look at is what players get.
 *
 *   svgtool png IN.svg OUT.png           one picture at its own size
 *   svgtool compose LAYOUT.txt OUT.png   a mock-up of a screen
 *
 * A layout file: first line "W H #rrggbb" (canvas and clear colour), then one
 * picture a line, back to front:
 *   FILE.svg CX CY [SCALE [ANGLE [ALPHA [PX PY [STRETCH]]]]]
 * CX CY is where the picture's pivot lands (canvas units, top-left origin);
 * the pivot is PX PY in the picture (default: its centre). ANGLE in degrees,
 * clockwise. STRETCH scales the picture along its own height only (a limb
 * seen foreshortened). Lines starting with # are ignored.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <string.h>

static int render_one(const char* in, const char* out) {
    SDL_Surface* s = IMG_Load(in);
    if (!s) {
        fprintf(stderr, "load %s: %s\n", in, IMG_GetError());
        return 1;
    }
    int rc = IMG_SavePNG(s, out) == 0 ? 0 : 1;
    if (rc)
        fprintf(stderr, "save %s: %s\n", out, IMG_GetError());
    SDL_FreeSurface(s);
    return rc;
}

static int compose(const char* layout, const char* out) {
    FILE* f = fopen(layout, "r");
    if (!f) {
        perror(layout);
        return 1;
    }
    int w = 0, h = 0;
    unsigned rgb = 0;
    if (fscanf(f, "%d %d #%x\n", &w, &h, &rgb) != 3) {
        fprintf(stderr, "bad header in %s\n", layout);
        fclose(f);
        return 1;
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
    SDL_SetRenderDrawColor(r, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255);
    SDL_RenderClear(r);
    char line[1024];
    int failures = 0;
    while (fgets(line, sizeof line, f)) {
        char file[512];
        float cx, cy, scale = 1, angle = 0, alpha = 1, px = -1, py = -1, stretch = 1;
        if (line[0] == '#' || line[0] == '\n')
            continue;
        int n = sscanf(line, "%511s %f %f %f %f %f %f %f %f", file, &cx, &cy, &scale, &angle,
                       &alpha, &px, &py, &stretch);
        if (n < 3)
            continue;
        SDL_Surface* s = IMG_Load(file);
        if (!s) {
            fprintf(stderr, "load %s: %s\n", file, IMG_GetError());
            failures++;
            continue;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t, (Uint8)(alpha * 255));
        if (px < 0)
            px = s->w / 2.0f;
        if (py < 0)
            py = s->h / 2.0f;
        const float sy = scale * stretch;
        SDL_FRect dst = {cx - px * scale, cy - py * sy, s->w * scale, s->h * sy};
        SDL_FPoint pivot = {px * scale, py * sy};
        SDL_RenderCopyExF(r, t, NULL, &dst, angle, &pivot, SDL_FLIP_NONE);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
    }
    fclose(f);
    SDL_RenderPresent(r);
    int rc = IMG_SavePNG(canvas, out) == 0 ? failures : 1;
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(canvas);
    return rc ? 1 : 0;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: svgtool png IN.svg OUT.png | svgtool compose LAYOUT.txt OUT.png\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        fprintf(stderr, "init: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 2;
    if (strcmp(argv[1], "png") == 0)
        rc = render_one(argv[2], argv[3]);
    if (strcmp(argv[1], "compose") == 0)
        rc = compose(argv[2], argv[3]);
    IMG_Quit();
    SDL_Quit();
    return rc;
}
