#!/usr/bin/env python3
"""Writes content/assets/Leaderboard/Nicks.json: the display names of the
leaderboard's generated players, grouped by locale key.

Each locale has its own given names, family names and a few words its
players like in their handles; names are built from those parts in the
styles players pick (a plain name, name and surname, an initial, a number,
a word). The draw is seeded, so running it again writes the same file.
Names stay within Latin-1 (the interface font's range): locales whose
script lies outside it use the usual Latin spelling of their handles.

    python3 tools/nicks/generate_nicks.py [OUTPUT]
    python3 tools/nicks/generate_nicks.py --check [OUTPUT]   # exit 1 if the file differs
"""

import json
import random
import sys
import unicodedata
from pathlib import Path

# key, names wanted, locale parts
PARTS = {
    "french": (
        "Camille Léa Manon Chloé Inès Jade Louise Zoé Lucas Hugo Théo Louis Nathan Gabriel Jules Arthur Émile Noémie "
        "Mathis Clément Margaux Antoine Julien Élodie Sébastien Aurélie Maxime Océane",
        "Martin Bernard Dubois Thomas Robert Petit Durand Leroy Moreau Simon Laurent Lefèvre Michel Garcia Roux "
        "Fournier Girard Bonnet Dupont Lambert Fontaine Rousseau Vincent Chevalier",
        "Loup Fromage Baguette Renard Chouette Tonnerre Soleil Tornade",
    ),
    "quebec": (
        "Émilie Gabrielle Rosalie Maude Justine Mégane Laurence Véronique Jérémie Mathieu Samuel Olivier Félix "
        "Alexis Étienne Xavier Jacob William Guillaume Frédéric Maxime Sophie Élise Benoît",
        "Tremblay Gagnon Roy Côté Bouchard Gauthier Morin Lavoie Fortin Gagné Ouellet Pelletier Bélanger Lévesque "
        "Bergeron Leblanc Paquette Girard Simard Boucher Caron Beaulieu",
        "Poutine Érable Caribou Huard Castor Hiver Tuque Orignal",
    ),
    "filipino": (
        "Juan Jose Mark Paolo Carlo Miguel Angelo Rafael Jericho Kristine Maricel Jasmine Angelica Princess "
        "Rhea Joy Lovely Mary Grace Jonel Ramil Dindo Bea Kaye Ninoy",
        "Santos Reyes Cruz Bautista Ocampo Garcia Mendoza Torres Tomas Andrada Castillo Flores Villanueva Ramos "
        "Dizon Aquino Manalo Soriano Pascual Navarro",
        "Pinoy Lodi Petmalu Bayani Kabayan Mabuhay Tala Bagyo",
    ),
    "finnish": (
        "Aino Eeva Helmi Ilona Kaisa Laura Minna Noora Oona Pihla Sanna Venla Aleksi Eetu Elias Janne Juho Jukka "
        "Kalle Lauri Mikko Onni Otso Sami Tuomas Väinö",
        "Korhonen Virtanen Mäkinen Nieminen Mäkelä Hämäläinen Laine Heikkinen Koskinen Järvinen Lehtonen "
        "Lehtinen Saarinen Salminen Heinonen Niemi Heikkilä Kinnunen Salonen Turunen",
        "Karhu Susi Myrsky Revontuli Sisu Pakkanen Ukkonen Lumi",
    ),
    "spanish": (
        "Lucía Sofía Martina María Paula Daniela Valeria Carla Alba Noa Hugo Martín Pablo Daniel Alejandro Mateo "
        "Álvaro Adrián Diego Manuel Javier Sergio Iker Nerea Rocío Íñigo",
        "García Rodríguez González Fernández López Martínez Sánchez Pérez Gómez Martín Jiménez Ruiz Hernández "
        "Díaz Moreno Álvarez Muñoz Romero Navarro Torres Domínguez Castillo",
        "Toro Rayo Huracán Tormenta Lince Fuego Sol Campeón",
    ),
    "american": (
        "James John Michael David Chris Matt Tyler Brandon Josh Kevin Ryan Justin Jessica Ashley Emily Sarah "
        "Madison Hannah Taylor Brittany Megan Kayla Austin Dylan Logan Mason Jordan Chloe Emma Avery",
        "Smith Johnson Williams Brown Jones Miller Davis Wilson Anderson Taylor Thomas Moore Jackson White Harris "
        "Clark Lewis Walker Young Allen Carter Parker Cooper Reed",
        "Eagle Maverick Rocket Hawk Blaze Thunder Cowboy Viper Ace Storm",
    ),
    "british": (
        "Oliver Harry George Jack Charlie Alfie Freddie Archie Oscar Alfie Thomas William Olivia Amelia Isla Ava "
        "Poppy Freya Imogen Evie Millie Rosie Phoebe Harriet Callum Rhys Niamh Ellie",
        "Smith Jones Taylor Brown Williams Wilson Evans Thomas Roberts Johnson Walker Wright Robinson Thompson "
        "White Hughes Edwards Green Hall Wood Harris Clarke Jackson Turner",
        "Lad Bulldog Lion Gent Brolly Tea Rover Knight",
    ),
    "australian": (
        "Jack Oliver William Noah Lachlan Cooper Riley Ethan Liam Mitchell Bailey Jayden Charlotte Olivia Mia "
        "Ruby Chloe Matilda Isla Sienna Zoe Grace Ella Tahlia Brodie Kirra Jarrah",
        "Smith Jones Williams Brown Wilson Taylor Nguyen Johnson Martin White Anderson Walker Thompson Kelly "
        "Ryan Murphy Campbell Mitchell Kennedy Kelly Hughes",
        "Roo Dingo Koala Aussie Croc Wombat Surfer Mate",
    ),
    "canadian": (
        "Liam Noah Ethan Owen Logan Nathan Carter Connor Hunter Brayden Tyler Wyatt Emma Olivia Ava Chloe "
        "Abigail Hailey Brooke Madison Kaitlyn Sydney Paige Avery Jordyn Mackenzie",
        "Smith Brown Tremblay Martin Roy Wilson MacDonald Gagnon Johnson Taylor Campbell Anderson Leblanc Lee "
        "Thompson White Stewart Scott Murray Fraser Reid Ross",
        "Moose Maple Puck Loonie Beaver Goalie Husky Northern",
    ),
    "danish": (
        "Freja Ida Clara Alma Ella Sofie Emma Laura Karla Nora Mathilde Emil William Noah Oscar Lucas Victor "
        "Malthe Magnus Frederik Oliver Villads Mads Rasmus Søren Jens Asger Astrid",
        "Jensen Nielsen Hansen Pedersen Andersen Christensen Larsen Sørensen Rasmussen Jørgensen Petersen "
        "Madsen Kristensen Olsen Thomsen Christiansen Poulsen Johansen Møller Mortensen",
        "Viking Hygge Ulv Storm Bjørn Lyn Havørn Rød",
    ),
    "german": (
        "Lukas Leon Finn Jonas Paul Felix Maximilian Elias Noah Ben Luis Tim Jan Niklas Moritz Emma Mia Hannah "
        "Lena Lea Sophie Marie Anna Laura Lara Johanna Clara Katrin Jürgen Jörg",
        "Müller Schmidt Schneider Fischer Weber Meyer Wagner Becker Schulz Hoffmann Schäfer Koch Bauer Richter "
        "Klein Wolf Schröder Neumann Schwarz Zimmermann Braun Krüger Hofmann Hartmann",
        "Blitz Adler Wolf Sturm Donner Fuchs Bär Held Zocker Wirbel",
    ),
    "swiss": (
        "Noah Liam Luca Gian Leon Elias Levin Nico Matteo Jannik Lio Mia Emma Lina Lea Mila Elena Lara Alina "
        "Anja Nina Ladina Seraina Flurin Reto Urs Beat Corsin",
        "Müller Meier Schmid Keller Weber Huber Schneider Meyer Steiner Fischer Gerber Brunner Baumann Frei "
        "Zimmermann Moser Widmer Wyss Graf Roth Bühler Lüthi",
        "Alpen Gipfel Steinbock Murmeli Chäs Berg Föhn Bärg",
    ),
    "czech": (
        "Jakub Jan Tomas Adam Matej Vojtech Lukas Ondrej Filip David Petr Jiri Martin Pavel Tereza Eliska Anna "
        "Adela Natalie Karolina Klara Barbora Veronika Lucie Katerina Zuzana",
        "Novak Svoboda Novotny Dvorak Cerny Prochazka Kucera Vesely Horak Nemec Pokorny Marek Pospisil Hajek "
        "Jelinek Kral Ruzicka Benes Fiala Sedlacek Zeman Kolar",
        "Krtek Pivo Lev Drak Blesk Vlk Sokol Bourka",
    ),
    "azerbaijani": (
        "Ali Murad Elvin Rauf Orxan Tural Kamran Farid Elcin Ramil Nijat Ilkin Aysel Leyla Gunel Nigar Sevda "
        "Aynur Konul Lale Narmin Fidan Arzu Sabina Gulnar Samir Vusal",
        "Aliyev Mammadov Hasanov Huseynov Guliyev Ismayilov Abbasov Rzayev Karimov Safarov Bayramov Ahmadov "
        "Jafarov Sultanov Orujov Babayev Valiyev Aghayev Mustafayev Nasirov",
        "Qartal Aslan Simsek Ulduz Xan Boz Qurd Kepez",
    ),
    "turkish": (
        "Yusuf Eymen Mustafa Emir Omer Ahmet Mehmet Burak Emre Kerem Baris Can Arda Efe Kaan Mert Zeynep Elif "
        "Defne Asya Ecrin Ayse Fatma Merve Buse Selin Irem Damla Busra Esra Ebru Sila Ozan Tolga Serkan Cem",
        "Yilmaz Kaya Demir Sahin Celik Yildiz Yildirim Ozturk Aydin Ozdemir Arslan Dogan Kilic Aslan Cetin Kara "
        "Koc Kurt Ozkan Simsek Polat Korkmaz Erdem Aktas Bulut Gunes Tekin",
        "Kartal Aslan Kurt Simsek Firtina Kasirga Yildirim Reis Efsane Sahin Pasa",
    ),
    "swedish": (
        "Alice Maja Elsa Astrid Wilma Freja Ebba Alva Saga Selma Ella Agnes Oscar William Lucas Liam Hugo Elias "
        "Alexander Nils Axel Viktor Anton Oliver Sixten Linnea Märta Åsa Björn Göran",
        "Andersson Johansson Karlsson Nilsson Eriksson Larsson Olsson Persson Svensson Gustafsson Pettersson "
        "Jonsson Jansson Hansson Bengtsson Jönsson Lindberg Lindqvist Lundgren Berglund Sjöberg Åberg",
        "Viking Varg Älg Storm Blixt Kung Snö Örn",
    ),
    "romanian": (
        "Andrei Alexandru Stefan Mihai Ionut Cristian Gabriel Razvan Vlad Bogdan Florin Adrian Ioana Maria Elena "
        "Andreea Alexandra Bianca Cristina Diana Roxana Larisa Oana Raluca Madalina",
        "Popescu Ionescu Popa Radu Dumitru Stoica Stan Gheorghe Matei Ciobanu Munteanu Constantin Rusu Marin "
        "Moldovan Lungu Dobre Barbu Florea Nistor Tudor Dinu",
        "Lupul Dacul Vulturul Zmeul Fulger Carpati Haiduc Voinic",
    ),
    "portuguese": (
        "João Rodrigo Martim Tomás Duarte Afonso Santiago Gonçalo Francisco Diogo Tiago Rui Maria Leonor "
        "Matilde Beatriz Carolina Inês Mariana Sofia Francisca Margarida Catarina Joana",
        "Silva Santos Ferreira Pereira Oliveira Costa Rodrigues Martins Jesus Sousa Fernandes Gonçalves Gomes "
        "Lopes Marques Alves Almeida Ribeiro Pinto Carvalho Teixeira Moreira",
        "Lusitano Galo Tuga Navegador Fado Tubarão Relâmpago Sardinha",
    ),
    "brazilian": (
        "Miguel Arthur Heitor Bernardo Davi Théo Lorenzo Gabriel Pedro Enzo Matheus Lucas Guilherme Rafael "
        "Thiago Vinícius Caio Helena Alice Laura Manuela Valentina Sophia Isabella Júlia Luana Larissa Bruna "
        "Camila Letícia Fernanda Thaís",
        "Silva Santos Oliveira Souza Rodrigues Ferreira Alves Pereira Lima Gomes Costa Ribeiro Martins Carvalho "
        "Almeida Lopes Soares Fernandes Vieira Barbosa Rocha Dias Nascimento Araújo Cardoso",
        "Craque Guerreiro Mito Brabo Zica Monstro Raio Fenômeno Onça Tufão",
    ),
    "polish": (
        "Jakub Antoni Jan Szymon Filip Aleksander Franciszek Mikolaj Wojciech Kacper Piotr Kamil Bartek Zuzanna "
        "Julia Zofia Hanna Maja Lena Alicja Oliwia Natalia Aleksandra Agnieszka Kasia Magda",
        "Nowak Kowalski Wisniewski Wojcik Kowalczyk Kaminski Lewandowski Zielinski Szymanski Wozniak Dabrowski "
        "Kozlowski Jankowski Mazur Kwiatkowski Krawczyk Piotrowski Grabowski Nowakowski Pawlowski",
        "Orzel Wilk Smok Zubr Grom Burza Sokol Husarz",
    ),
    "norwegian": (
        "Nora Emma Ella Maja Olivia Sofie Ingrid Leah Sara Frida Astrid Jakob Emil Noah Oliver Filip William "
        "Lucas Liam Henrik Aksel Magnus Sindre Eirik Håkon Ståle Solveig Øystein",
        "Hansen Johansen Olsen Larsen Andersen Pedersen Nilsen Kristiansen Jensen Karlsen Johnsen Pettersen "
        "Eriksen Berg Haugen Hagen Johannessen Andreassen Jacobsen Dahl Lie Strand Bakken",
        "Fjell Troll Ulv Viking Nordlys Storm Isbjørn Fjord",
    ),
    "dutch": (
        "Daan Sem Lucas Levi Finn Milan Jesse Bram Luuk Thijs Sven Ruben Emma Julia Mila Tess Sophie Zoë Sara "
        "Nina Fenna Lotte Anouk Femke Sanne Joris Wouter Maarten",
        "de~Jong Jansen de~Vries van~den~Berg van~Dijk Bakker Janssen Visser Smit Meijer de~Boer Mulder de~Groot "
        "Bos Vos Peters Hendriks van~Leeuwen Dekker Brouwer",
        "Oranje Leeuw Tulp Molen Klompen Storm Kaas Fiets",
    ),
    "lithuanian": (
        "Lukas Matas Jokubas Dominykas Nojus Kajus Herkus Benas Mantas Tomas Rokas Paulius Emilija Sofija Ugne "
        "Gabija Kamile Austeja Lukne Ema Migle Ieva Greta Rugile Egle",
        "Kazlauskas Jankauskas Petrauskas Stankevicius Vasiliauskas Zukauskas Butkus Paulauskas Urbonas "
        "Kavaliauskas Baranauskas Pociute Sakalauskas Navickas Ramanauskas Balciunas Adomaitis Vaitkus",
        "Vilkas Perkunas Gintaras Aras Sakalas Zaibas Lokys Stumbras",
    ),
    "italian": (
        "Leonardo Francesco Alessandro Lorenzo Mattia Andrea Gabriele Riccardo Tommaso Edoardo Marco Luca "
        "Sofia Giulia Aurora Alice Ginevra Emma Giorgia Greta Beatrice Chiara Martina Francesca",
        "Rossi Russo Ferrari Esposito Bianchi Romano Colombo Ricci Marino Greco Bruno Gallo Conti De Luca "
        "Mancini Costa Giordano Rizzo Lombardi Moretti Barbieri Fontana",
        "Lupo Falco Fulmine Tempesta Leone Drago Campione Pizza",
    ),
    "hungarian": (
        "Bence Máté Levente Dominik Marcell Ádám Balázs Dávid Gergő Zsolt Péter Tamás Hanna Anna Zoé Luca Léna "
        "Zsófia Boglárka Lili Réka Eszter Dóra Noémi Kinga Csilla",
        "Nagy Kovács Tóth Szabó Horváth Varga Kiss Molnár Németh Farkas Balogh Papp Takács Juhász Lakatos "
        "Mészáros Oláh Simon Rácz Fekete Szilágyi Török",
        "Turul Farkas Sas Villám Vihar Bajnok Oroszlán Paprika",
    ),
    "croatian": (
        "Luka David Ivan Jakov Petar Marko Filip Mateo Josip Ante Matej Niko Mia Lucija Ema Ana Marta Lana Petra "
        "Nika Sara Iva Dora Klara Maja Ivana",
        "Horvat Kovacevic Babic Maric Juric Novak Kovacic Knezevic Vukovic Markovic Petrovic Matic Tomic Pavlovic "
        "Bozic Blazevic Grgic Pavic Radic Peric Kovac Vidovic",
        "Vuk Sokol Orao Bura Munja Kuna Dalmatinac Zmaj",
    ),
    "japanese": (
        "Haruto Yuto Sota Yuki Hayato Haruki Ryusei Koki Sora Riku Ren Kaito Takumi Daiki Kenta Shota Yui Hina "
        "Sakura Aoi Yuna Rin Miyu Mei Akari Hinata Nanami Koharu Misaki Ayaka Mao Riko",
        "Sato Suzuki Takahashi Tanaka Watanabe Ito Yamamoto Nakamura Kobayashi Kato Yoshida Yamada Sasaki "
        "Yamaguchi Matsumoto Inoue Kimura Hayashi Shimizu Mori Ikeda Hashimoto",
        "Neko Kitsune Ninja Samurai Tora Kaze Ryu Ramen Senpai Oni Usagi",
    ),
    "russian": (
        "Dima Sasha Misha Vanya Kolya Seryozha Artyom Maksim Ivan Nikita Egor Kirill Denis Andrey Roman Pavel "
        "Nastya Masha Dasha Katya Olya Polina Sonya Alina Vika Ksenia Yulia Lena Anya Sveta Tanya",
        "Ivanov Smirnov Kuznetsov Popov Vasiliev Petrov Sokolov Mikhailov Novikov Fedorov Morozov Volkov "
        "Alekseev Lebedev Semenov Egorov Pavlov Kozlov Stepanov Nikolaev Orlov Zaitsev",
        "Medved Volk Sokol Grom Buran Tigr Lis Bogatyr Kosmos",
    ),
    "colombian": (
        "Santiago Sebastián Matías Nicolás Samuel Alejandro Juan Andrés Felipe Camilo Julián Esteban Mariana "
        "Valentina Isabella Sofía Daniela Gabriela Salomé Juliana Laura Natalia Catalina Paola Manuela",
        "Rodríguez Gómez González Martínez García López Hernández Sánchez Ramírez Pérez Díaz Muñoz Rojas Moreno "
        "Jiménez Vargas Castro Gutiérrez Ortiz Ospina Restrepo Cárdenas",
        "Parcero Tigre Cóndor Jaguar Berraco Rayo Café Crack Vallenato",
    ),
}

# The board's keys in their order, the number of names each needs and the
# locale whose parts make them.
LAYOUT = [
    ("FrCA", 29, "quebec"), ("FilPH", 29, "filipino"), ("FiFI", 29, "finnish"), ("EsES", 29, "spanish"),
    ("EnUS", 29, "american"), ("EnGB", 29, "british"), ("DkDK", 29, "danish"), ("DeDE", 29, "german"),
    ("DeCH", 29, "swiss"), ("daDK", 29, "danish"), ("csCZ", 29, "czech"), ("asAZ", 29, "azerbaijani"),
    ("trTR", 43, "turkish"), ("svSE", 29, "swedish"), ("noRO", 29, "romanian"), ("ptPT", 29, "portuguese"),
    ("ptBR", 29, "brazilian"), ("plPL", 29, "polish"), ("noNO", 29, "norwegian"), ("nlNL", 29, "dutch"),
    ("ltLT", 29, "lithuanian"), ("ltIT", 29, "italian"), ("huHU", 29, "hungarian"), ("hrHR", 29, "croatian"),
    ("frFR", 29, "french"), ("de_DE", 101, "german"), ("en_AU", 101, "australian"), ("en_CA", 101, "canadian"),
    ("en_GB", 101, "british"), ("en_US", 101, "american"), ("es_CO", 101, "colombian"), ("ja_JP", 101, "japanese"),
    ("pt_BR", 101, "brazilian"), ("ru_RU", 101, "russian"), ("sv_SE", 101, "swedish"),
]


def ascii_fold(text):
    """The plain-letter spelling players type in handles: "Jürgen" -> "Jurgen"."""
    text = text.translate(str.maketrans({"ø": "o", "Ø": "O", "æ": "ae", "Æ": "Ae", "ß": "ss"}))
    return "".join(c for c in unicodedata.normalize("NFKD", text) if not unicodedata.combining(c))


def handle(random_draw, firsts, lasts, words):
    first = random_draw.choice(firsts)
    last = random_draw.choice(lasts)
    word = random_draw.choice(words)
    compact_last = last.replace(" ", "")
    style = random_draw.randrange(10)
    if style == 0:
        return first
    if style == 1:
        return f"{first} {last}"
    if style == 2:
        return f"{first}_{compact_last}"
    if style == 3:
        return ascii_fold(f"{first}.{compact_last}").lower()
    if style == 4:
        return f"{first}{random_draw.randrange(1, 100):02d}"
    if style == 5:
        return f"{first}{compact_last[0]}"
    if style == 6:
        return f"{first}{word}"
    if style == 7:
        return f"{word}_{first}"
    if style == 8:
        return f"{ascii_fold(first).lower()}{random_draw.choice([88, 90, 95, 99, 2000, 2004, 2007, 2010, 7, 13, 23])}"
    return f"{compact_last}{word}"


def generate():
    lists = []
    for key, size, locale in LAYOUT:
        # "~" joins the words of one part ("de~Jong").
        firsts, lasts, words = ([p.replace("~", " ") for p in part.split()] for part in PARTS[locale])
        random_draw = random.Random(f"brezzo-nicks-{key}")
        names = []
        while len(names) < size:
            name = handle(random_draw, firsts, lasts, words)
            if name not in names:
                names.append(name)
        lists.append({"key": key, "names": names})
    return lists


def main():
    arguments = sys.argv[1:]
    check = "--check" in arguments
    arguments = [a for a in arguments if a != "--check"]
    root = Path(__file__).resolve().parents[2]
    output = Path(arguments[0]) if arguments else root / "content/assets/Leaderboard/Nicks.json"
    document = {"kind": "NickLists", "fields": {"lists": generate()}}
    header = "// Written by tools/nicks/generate_nicks.py; edit the parts there and run it again.\n"
    text = header + json.dumps(document, ensure_ascii=False, indent=1) + "\n"
    if check:
        if not output.exists() or output.read_text(encoding="utf-8") != text:
            print(f"{output}: not what tools/nicks/generate_nicks.py writes; run it again", file=sys.stderr)
            sys.exit(1)
        return
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
